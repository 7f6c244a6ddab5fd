#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vec.h"

namespace engine {

// The keys the game reads. Back is the device's back key; Escape counts as one too.
enum class Key { Back, Escape, Return, Space, Tab, Left, Right, Up, Down, F11 };

// A pointer event in window pixels (origin top-left, y down), as SDL reports them, a turn of the
// mouse wheel (or a trackpad's scroll) where the pointer is, or a key press (see Keys.h). The
// window loop and the automation driver both feed this queue; the EventSystem reads it.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, Wheel };
    Kind kind;
    Vec2 windowPosition;
    Key key = Key::Back;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    // Notches the wheel turned, as SDL counts them: x to the right, y away from the player;
    // a trackpad gives fractions.
    Vec2 wheel{0, 0};
};

class InputQueue : public Service {
public:
    explicit InputQueue(Engine&) {}

    void Push(const InputEvent& e) { events_.push_back(e); }
    // Hands over everything queued since the last call.
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> out;
        out.swap(events_);
        return out;
    }

private:
    std::vector<InputEvent> events_;
};

}  // namespace engine
