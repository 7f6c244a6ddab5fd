#pragma once

#include "engine/platform/InputQueue.h"

namespace engine {

// One key press as key handlers see it. A handler that acts on it sets used, and the handlers
// after it don't get it.
struct KeyEventData {
    Key key = Key::Back;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool used = false;
};

// Implemented by a component to receive key presses. Every active handler gets each press, the
// topmost first (the last drawn object first, as the pointer would find it), until one uses it.
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    virtual void OnKey(KeyEventData& e) = 0;
};

}  // namespace engine
