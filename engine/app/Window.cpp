/*
 * Opens and owns the SDL window, and switches it in and out of full screen. The switch has two
 * routes: SDL's own, or moving and resizing the window by hand when no window manager would
 * answer. The hand-made route is marked by windowed_, which holds the placement to return to.
 * Events and the question of outside destruction go to the X11 watch, which lives from just after
 * the window is created until just after it is destroyed.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/app/X11Desktop.h"
#include "engine/app/X11Watch.h"
#include "engine/core/Log.h"

namespace engine {

Window::Window(const std::string& title, int width, int height, std::function<void()> onConnectionLost) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL video could not start: ") + SDL_GetError());
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        // The text is copied before the subsystems close, since later SDL calls may replace it.
        // The destructor does not run when a constructor throws, so the subsystems are closed
        // here.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("The window could not open: " + error);
    }
    watch_ = std::make_unique<X11Watch>(window_, std::move(onConnectionLost));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    // Destroying a window that another program already destroyed fails; the watch takes that.
    watch_->Sync();
    // The watch goes while SDL is still up, because Sync needs the display connection that SDL
    // holds.
    watch_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void Window::Show() { SDL_ShowWindow(window_); }

void Window::ToggleFullscreen() {
    // A window covering the display by hand goes back by hand, whatever window manager has
    // appeared since.
    if (windowed_) {
        Uncover();
        return;
    }
    const bool full = Fullscreen();
    // SDL takes a full screen asked of nobody for granted: it draws at the display's size into a
    // window that keeps its own, and then cannot find its way back.
    if (!full && !HasWindowManager(window_)) {
        CoverDisplay();
        return;
    }
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
}

void Window::CoverDisplay() {
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
        Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
        return;
    }
    // The placement is read before the window moves. If the display's bounds cannot be read,
    // windowed_ stays empty and the window still counts as not full screen.
    Placement was{};
    SDL_GetWindowPosition(window_, &was.x, &was.y);
    SDL_GetWindowSize(window_, &was.width, &was.height);
    windowed_ = was;
    Log::Info("No window manager: the window covers the display by itself");
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
}

void Window::Uncover() {
    Placement was = *windowed_;
    windowed_.reset();
    SDL_SetWindowSize(window_, was.width, was.height);
    SDL_SetWindowPosition(window_, was.x, was.y);
}

bool Window::Fullscreen() const {
    // SDL's desktop flag includes the plain full-screen bit, so this test is true for either kind.
    return windowed_.has_value() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::Destroyed() const { return watch_->Destroyed(); }

void Window::HandleEvent(const SDL_Event& event) { watch_->HandleEvent(event); }

}  // namespace engine
