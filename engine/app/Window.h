#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class X11Watch;

// The desktop window (a phone held upright), owned by the app loop. SDL is initialised here. It
// opens hidden: making its renderer may replace the window system's window behind it, and only
// the final one should ever appear.
// onConnectionLost runs if the window system's connection breaks (see X11Watch) and must end the
// process.
class Window {
public:
    Window(const std::string& title, int width, int height, std::function<void()> onConnectionLost = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    int Width() const;
    int Height() const;
    void Show();
    // Full screen on the window's display (the canvas letterboxed in it), or back to the window
    // as it was. With no window manager to ask (a bare X server) the window itself is moved over
    // the whole display, and back.
    void ToggleFullscreen();
    bool Fullscreen() const;
    // Another program destroyed the window; the game should end as if it had been closed.
    bool Destroyed() const;
    // Every event SDL delivers, for what the window system says about the window.
    void HandleEvent(const SDL_Event& event);

private:
    void CoverDisplay();
    void Uncover();

    SDL_Window* window_ = nullptr;
    // Where the window was before it covered the display by itself; empty while it does not.
    struct Placement {
        int x, y, width, height;
    };
    std::optional<Placement> windowed_;
    std::unique_ptr<X11Watch> watch_;
};

}  // namespace engine
