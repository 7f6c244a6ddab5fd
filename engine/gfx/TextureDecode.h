#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/gfx/Texture.h"

namespace engine {

// A decode on the worker threads that a routine waits for:
//   std::shared_ptr<Texture> texture = co_await TextureDecode(std::move(bytes));
// The result is null when the data could not be decoded (the decoder logs why, naming source when
// it is given). With maxSide above 0 the picture is decoded at a reduced size, as DecodeScaled.
class TextureDecode {
public:
    explicit TextureDecode(std::vector<std::uint8_t> bytes, std::string source = {}, int maxSide = 0)
        : bytes_(std::move(bytes)), source_(std::move(source)), maxSide_(maxSide) {}

    void Arm() {
        // The waiting routine dies with its component; the shared state outlives it, so the
        // answer needs no owner of its own.
        auto state = state_;
        Callback<std::shared_ptr<Texture>> done{Owner::Unowned(), [state](std::shared_ptr<Texture> texture) {
            state->texture = std::move(texture);
            state->done = true;
        }};
        if (maxSide_ > 0) {
            Texture::DecodeScaledAsync(std::move(bytes_), maxSide_, std::move(done), std::move(source_));
        } else {
            Texture::DecodeAsync(std::move(bytes_), std::move(done), std::move(source_));
        }
    }
    bool Ready() const { return state_->done; }
    // The decode's completion comes through the main-thread queue, which wakes an idle app.
    double WakeAt() const { return Ready() ? 0 : kWakeOnPost; }
    std::shared_ptr<Texture> Result() const { return state_->texture; }

private:
    struct State {
        bool done = false;
        std::shared_ptr<Texture> texture;
    };
    std::vector<std::uint8_t> bytes_;
    std::string source_;
    int maxSide_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
