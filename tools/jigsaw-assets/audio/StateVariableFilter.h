#pragma once

namespace assetgen {

// A trapezoidal state-variable filter: stable while its cutoff sweeps every sample, which is
// what a swish needs.
class StateVariableFilter {
public:
    struct Output {
        float low, band, high;
    };

    // q around 0.7 is smooth; higher rings at the cutoff.
    Output Process(float input, float cutoffHz, float q);

private:
    float ic1_ = 0, ic2_ = 0;
};

}  // namespace assetgen
