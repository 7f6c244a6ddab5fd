#pragma once

#include <functional>
#include <vector>

namespace engine {

// Handlers of a widget event (a button's click, a toggle's change). A copied widget starts with
// none: the handlers of the original point at the original's owners.
template <class... Args>
class UiEvent : public std::vector<std::function<void(Args...)>> {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) : std::vector<std::function<void(Args...)>>() {}
    UiEvent& operator=(const UiEvent&) = delete;

    void AddListener(std::function<void(Args...)> fn) { this->push_back(std::move(fn)); }
    void RemoveAllListeners() { this->clear(); }
    // A handler may add handlers while the event runs; they run from the next time on.
    void Invoke(Args... args) const {
        auto handlers = static_cast<const std::vector<std::function<void(Args...)>>&>(*this);
        for (auto& fn : handlers)
            if (fn) fn(args...);
    }
};

}  // namespace engine
