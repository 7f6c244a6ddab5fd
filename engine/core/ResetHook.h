#pragma once

#include <functional>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

// Installs an engine reset hook when constructed. A namespace-scope instance beside class-wide
// state clears that state whenever an engine shuts down, from program start on:
//   const engine::ResetHook clearIns([] { MenuHub::Ins = nullptr; });
class ResetHook {
public:
    explicit ResetHook(std::function<void()> hook) { Engine::AddResetHook(std::move(hook)); }
};

}  // namespace engine
