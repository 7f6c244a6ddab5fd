/*
 * Each call steps the nonzero state, then scales its top 24 bits.
 */
#include "audio/Noise.h"

namespace assetgen {

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

}  // namespace assetgen
