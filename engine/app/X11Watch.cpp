#include "engine/app/X11Watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

#if defined(JIGSAW_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define JIGSAW_WATCH_X11 1
#endif

namespace engine {

#ifdef JIGSAW_WATCH_X11

struct X11Watch::State {
    SDL_Window* sdlWindow = nullptr;
    Display* display = nullptr;
    bool destroyed = false;
    int errorsLogged = 0;
    std::function<void()> onLost;
    XErrorHandler previousError = nullptr;
    XIOErrorHandler previousIo = nullptr;
};

namespace {
// Xlib's handlers are process-wide and take no context; the game has one window.
X11Watch::State* watched = nullptr;
constexpr int kErrorsLogged = 5;

// Asked each time: SDL replaces the X window behind its window when a renderer needs another
// kind, and the old one's destruction is no loss.
::Window CurrentWindow(const X11Watch::State& s) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(s.sdlWindow, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
}

int OnProtocolError(Display* display, XErrorEvent* error) {
    X11Watch::State* s = watched;
    if (!s) return 0;
    bool namesWindow = error->resourceid == CurrentWindow(*s);
    if (namesWindow && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        if (!s->destroyed) Log::Warning("The window was destroyed from outside");
        s->destroyed = true;
        return 0;
    }
    // Once the window is gone, more requests about it and its drawables fail; that is expected.
    if (s->destroyed || s->errorsLogged >= kErrorsLogged) return 0;
    ++s->errorsLogged;
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    char where[96];
    std::snprintf(where, sizeof where, " (request %d.%d, resource 0x%lx)", error->request_code, error->minor_code,
                  error->resourceid);
    Log::Error(std::string("X error ignored: ") + text + where);
    return 0;
}

int OnConnectionLost(Display*) {
    X11Watch::State* s = watched;
    Log::Error("The connection to the X server was lost");
    if (s && s->onLost) s->onLost();
    // Xlib ends the process when this returns; onLost should have done so already.
    std::_Exit(EXIT_FAILURE);
}
}  // namespace

X11Watch::X11Watch(SDL_Window* window, std::function<void()> onLost) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    state_ = std::make_unique<State>();
    state_->sdlWindow = window;
    state_->display = info.info.x11.display;
    state_->onLost = std::move(onLost);
    state_->previousError = XSetErrorHandler(OnProtocolError);
    state_->previousIo = XSetIOErrorHandler(OnConnectionLost);
    watched = state_.get();
    // The X events come along as system events, the window's DestroyNotify among them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11Watch::~X11Watch() {
    if (!state_) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    XSetErrorHandler(state_->previousError);
    XSetIOErrorHandler(state_->previousIo);
    watched = nullptr;
}

bool X11Watch::Destroyed() const { return state_ && state_->destroyed; }

void X11Watch::HandleEvent(const SDL_Event& event) {
    if (!state_ || event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == CurrentWindow(*state_)) {
        if (!state_->destroyed) Log::Warning("The window was destroyed from outside");
        state_->destroyed = true;
    }
}

void X11Watch::Sync() {
    if (state_) XSync(state_->display, False);
}

#else

struct X11Watch::State {};

X11Watch::X11Watch(SDL_Window*, std::function<void()>) {}
X11Watch::~X11Watch() = default;
bool X11Watch::Destroyed() const { return false; }
void X11Watch::HandleEvent(const SDL_Event&) {}
void X11Watch::Sync() {}

#endif

}  // namespace engine
