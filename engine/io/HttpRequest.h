#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "engine/io/HttpResult.h"

namespace engine {

// A GET in flight. A routine waits for it with `auto result = co_await Http::Get(url);`; it is
// ready in the first frame after the transfer ended. Only the main thread touches it.
class HttpRequest {
public:
    struct State {
        bool done = false;
        HttpResult result;
        std::optional<Callback<HttpResult>> callback;  // callback form: the result goes there instead
    };

    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool Valid() const { return state_ != nullptr; }
    bool Ready() const { return state_ && state_->done; }
    // The transfer's completion comes through the main-thread queue, which wakes an idle app.
    double WakeAt() const { return Ready() ? 0 : kWakeOnPost; }
    const HttpResult& Result() const { return state_->result; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
