#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vec.h"

namespace engine {

// A pointer or key event in window pixels (origin top-left, y down), as SDL reports them. The
// window loop and the automation driver both feed this queue; the EventSystem reads it.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Back };
    Kind kind;
    Vec2 windowPosition;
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
