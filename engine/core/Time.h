#pragma once

namespace engine {

// Frame time as the engine advances it: the real clock in a window, a virtual clock headless.
class Time {
public:
    // Seconds the last frame took, scaled by TimeScale.
    float Delta() const { return delta_; }
    float UnscaledDelta() const { return unscaledDelta_; }
    // Scaled seconds since the engine started.
    double Now() const { return now_; }
    double UnscaledNow() const { return unscaledNow_; }
    long FrameCount() const { return frameCount_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    void Advance(float unscaledSeconds) {
        unscaledDelta_ = unscaledSeconds;
        delta_ = unscaledSeconds * timeScale_;
        unscaledNow_ += unscaledSeconds;
        now_ += delta_;
        ++frameCount_;
    }

private:
    float delta_ = 0;
    float unscaledDelta_ = 0;
    double now_ = 0;
    double unscaledNow_ = 0;
    long frameCount_ = 0;
    float timeScale_ = 1;
};

}  // namespace engine
