#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Time;
class Tween;

// Steps every tween once per frame with the frame's scaled time.
class TweenRunner {
public:
    explicit TweenRunner(const Time& time) : time_(time) {}
    ~TweenRunner();

    Tween& Add(std::unique_ptr<Tween> tween);
    void Step();
    int Kill(std::uint64_t targetId, bool complete);
    bool IsTweening(std::uint64_t targetId) const;
    int Count() const;

private:
    const Time& time_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;
};

}  // namespace engine
