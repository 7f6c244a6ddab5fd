/*
 * Builds a whole WAV file in memory: a 44-byte header, then the samples frame by frame with
 * channels interleaved. The sizes come first in the file, so they are computed from the frame
 * count before any sample is written.
 */
#include "audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace assetgen {

namespace {

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

// Appends the lowest bytes of value, least significant first, whatever the host's byte order.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(const AudioBuffer& buffer) {
    const std::uint32_t channels = static_cast<std::uint32_t>(buffer.Channels());
    const std::uint32_t blockAlign = channels * 2;
    // One second of stereo is 44100 * 4 = 176400 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(buffer.Frames()) * blockAlign;

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the other 36 header bytes and the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);  // size of the PCM format block
    PutLittleEndian(out, 1, 2);   // integer PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, AudioBuffer::kSampleRate, 4);
    PutLittleEndian(out, AudioBuffer::kSampleRate * blockAlign, 4);
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, 16, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (std::size_t frame = 0; frame < buffer.Frames(); ++frame) {
        for (int c = 0; c < buffer.Channels(); ++c) {
            // Mixed voices can exceed full scale; without the clamp they would not fit in 16 bits.
            float s = std::clamp(buffer.At(frame, c), -1.0f, 1.0f);
            auto pcm = static_cast<std::int16_t>(std::lround(s * 32767.0f));
            PutLittleEndian(out, static_cast<std::uint16_t>(pcm), 2);
        }
    }
    return out;
}

}  // namespace assetgen
