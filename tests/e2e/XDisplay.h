#pragma once

#include <X11/Xlib.h>

#include <string>

// What the window tests ask of an X server of their own.
namespace xdisplay {

// Whether a program of that name lies on PATH (Xvfb, a window manager).
bool OnPath(const std::string& program);
// The game's window on the display, mapped, whether a window manager framed it or not; 0 for none.
::Window FindGameWindow(Display* display);

}  // namespace xdisplay
