#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// The desktop window (a phone held upright), owned by the app loop. SDL is initialised here.
class Window {
public:
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    int Width() const;
    int Height() const;

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace engine
