/*
 * Tells whether a full-screen request has a window manager to answer it, by looking for one
 * property on the X root window.
 */
#include "engine/app/X11Desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(JIGSAW_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define JIGSAW_DESKTOP_X11 1
#endif

namespace engine {

bool HasWindowManager(SDL_Window* window) {
#ifdef JIGSAW_DESKTOP_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Anything that cannot be examined as an X11 window counts as managed, which leaves callers on
    // SDL's ordinary route.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    // A missing property, or one of another type, still returns Success but leaves count at 0, so
    // the type and count are checked too.
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &count, &after, &value) == Success &&
                 type == XA_WINDOW && count == 1;
    if (value) XFree(value);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace engine
