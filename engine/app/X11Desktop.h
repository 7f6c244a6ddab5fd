#pragma once

struct SDL_Window;

namespace engine {

// Whether a window manager looks after the window. On X11 that is one that announces itself on
// the root window as window managers do (_NET_SUPPORTING_WM_CHECK); a bare X server has none, and
// there nobody answers a window's request for full screen. Off X11 the platform always does.
bool HasWindowManager(SDL_Window* window);

}  // namespace engine
