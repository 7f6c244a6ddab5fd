#pragma once

#include <functional>
#include <memory>

struct SDL_Window;
union SDL_Event;

namespace engine {

// Keeps the X server from ending the process when the game's window goes from outside. Xlib's
// default handlers exit at the first protocol error (requests naming a window that another client
// destroyed) and when the connection is lost (the client killed, the server gone), in both cases
// before anything is saved. While a watch lives, protocol errors are logged instead, the window's
// destruction reads as Destroyed() (which the app loop takes for a close), and a lost connection
// calls onLost there and then: that connection cannot be used again, so onLost ends the process
// itself. A window that is not on X11 is not watched.
class X11Watch {
public:
    X11Watch(SDL_Window* window, std::function<void()> onLost);
    ~X11Watch();
    X11Watch(const X11Watch&) = delete;
    X11Watch& operator=(const X11Watch&) = delete;

    bool Watching() const { return state_ != nullptr; }
    bool Destroyed() const;
    // Looks for the window's destruction among the X events SDL passes on.
    void HandleEvent(const SDL_Event& event);
    // Waits for the answers to every request sent so far, so that the errors they raise (destroying
    // a window that is already gone) come to this watch and not to the default handler after it.
    void Sync();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
