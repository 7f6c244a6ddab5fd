#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

// Handlers of an event (a button's click, a toggle's change, a board won), each bound to its
// owner: a handler whose owner is gone is never called and is dropped. Handlers run in the order
// they were added. A copy starts with none: the handlers of the original point at the original's
// owners.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) = delete;

    void AddListener(Callback<Args...> fn) { handlers_.push_back(std::move(fn)); }
    void RemoveAllListeners() { handlers_.clear(); }
    // Handlers whose owners still live.
    int ListenerCount() const {
        return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(), [](auto& h) { return h.Live(); }));
    }
    // A handler may add handlers while the event runs; they run from the next time on.
    void Invoke(Args... args) {
        std::erase_if(handlers_, [](const Callback<Args...>& h) { return !h.Live(); });
        auto handlers = handlers_;
        for (auto& fn : handlers) fn(args...);
    }

private:
    std::vector<Callback<Args...>> handlers_;
};

}  // namespace engine
