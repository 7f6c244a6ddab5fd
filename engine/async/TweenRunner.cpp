/*
 * Owns the running tweens and steps them from a frame hook. Add puts new ones in added_, and Step
 * moves them to tweens_ before advancing, so the list being walked does not grow under it.
 * Finished tweens are just flagged, by themselves or by Kill, and erased at the end of Step.
 */
#include "engine/async/TweenRunner.h"

#include <algorithm>

#include "engine/async/Tween.h"
#include "engine/core/Time.h"

namespace engine {

TweenRunner::TweenRunner(Engine& engine) : engine_(engine), time_(engine.GetTime()) {
    hook_ = engine_.AddFrameHook(FramePhase::Animate, [this] { Step(); });
}

// The hook captures this, so it must be gone before the runner is.
TweenRunner::~TweenRunner() { engine_.RemoveFrameHook(hook_); }

Tween& TweenRunner::Add(std::unique_ptr<Tween> tween) {
    added_.push_back(std::move(tween));
    // The tween lives on the heap, so this reference survives the move from added_ to tweens_.
    return *added_.back();
}

void TweenRunner::Step() {
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    float dt = time_.Delta();
    long frame = time_.FrameCount();
    // Completions may start new tweens; those land in added_ and begin next frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        // Tweens made earlier in this frame wait, as its delta covers time before they existed.
        if (t.createdFrame_ < frame) t.Step(dt);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished_; });
}

int TweenRunner::Kill(std::uint64_t targetId, bool complete) {
    int count = 0;
    auto visit = [&](std::vector<std::unique_ptr<Tween>>& list) {
        for (auto& t : list) {
            if (t->finished_ || t->target_.Id() != targetId) continue;
            ++count;
            if (complete)
                t->Finish();
            else
                t->finished_ = true;
        }
    };
    // Both lists are searched, so a tween added since the last Step is found too.
    visit(tweens_);
    visit(added_);
    return count;
}

bool TweenRunner::IsTweening(std::uint64_t targetId) const {
    auto match = [&](const std::unique_ptr<Tween>& t) { return !t->finished_ && t->target_.Id() == targetId; };
    return std::any_of(tweens_.begin(), tweens_.end(), match) || std::any_of(added_.begin(), added_.end(), match);
}

int TweenRunner::Count() const {
    auto live = [](const std::unique_ptr<Tween>& t) { return !t->finished_; };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                            std::count_if(added_.begin(), added_.end(), live));
}

}  // namespace engine
