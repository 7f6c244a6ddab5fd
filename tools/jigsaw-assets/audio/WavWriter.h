#pragma once

#include "audio/AudioBuffer.h"

#include <cstdint>
#include <vector>

namespace assetgen {

// Encodes a buffer as a canonical 16-bit PCM RIFF/WAVE file, the format every mixer reads.
class WavWriter {
public:
    static std::vector<std::uint8_t> Encode(const AudioBuffer& buffer);
};

}  // namespace assetgen
