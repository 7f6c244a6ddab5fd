/*
 * Splits a signal into low, band and high parts, carrying two integrator states from sample to
 * sample, so each signal needs its own instance and in-order calls.
 */
#include "audio/StateVariableFilter.h"

#include "audio/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

StateVariableFilter::Output StateVariableFilter::Process(float input, float cutoffHz, float q) {
    // The tangent below shoots up near half the sample rate, so cutoff stops at 19845 Hz.
    float cutoff = std::clamp(cutoffHz, 10.0f, AudioBuffer::kSampleRate * 0.45f);
    float g = std::tan(std::numbers::pi_v<float> * cutoff / AudioBuffer::kSampleRate);
    float k = 1 / q;
    float a1 = 1 / (1 + g * (g + k));
    float a2 = g * a1;
    float a3 = g * a2;
    float v3 = input - ic2_;
    float v1 = a1 * ic1_ + a2 * v3;
    float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, input - k * v1 - v2};
}

}  // namespace assetgen
