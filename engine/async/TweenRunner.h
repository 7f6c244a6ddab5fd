#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Tween;

// Steps every tween once per frame with the frame's scaled time, in the animation phase: after the
// routines and timed calls, before layout. One per engine, made with the first tween.
class TweenRunner : public Service {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    Tween& Add(std::unique_ptr<Tween> tween);
    void Step();
    int Kill(std::uint64_t targetId, bool complete);
    bool IsTweening(std::uint64_t targetId) const;
    int Count() const;

private:
    Engine& engine_;
    const Time& time_;
    int hook_ = 0;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;
};

}  // namespace engine
