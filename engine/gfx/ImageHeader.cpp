/*
 * Finds an image's format and size from its bytes without decoding pixels. Read chooses the parser
 * by the leading bytes, and the parser fills in the size or sets an error. Only a header that is
 * still Ok then goes through the size limits, which are shared by both formats.
 */
#include "engine/gfx/ImageHeader.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The signature takes 8 bytes and the four fields 4 each, 24 in all, so the reads at 16 and 20
// stay inside.
void ReadPng(std::span<const std::uint8_t> b, ImageHeader& h) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (b.size() < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
        h.error = "PNG header is missing";
        return;
    }
    // Capped before the cast, since a value of 0x80000000 or more would turn negative as an int.
    h.width = static_cast<int>(std::min<std::uint32_t>(Be32(&b[16]), 0x7FFFFFFF));
    h.height = static_cast<int>(std::min<std::uint32_t>(Be32(&b[20]), 0x7FFFFFFF));
}

// C4, C8 and CC lie in the same range but mark Huffman tables, a reserved code and arithmetic
// coding settings, which hold no size.
bool IsStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks from segment to segment, starting after the two-byte start marker, until a frame header
// gives the size.
void ReadJpeg(std::span<const std::uint8_t> b, ImageHeader& h) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) {
            h.error = "JPEG segments are corrupt";
            return;
        }
        std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // image end or scan data before any frame header
        std::size_t length = Be16(&b[i + 2]);
        // The length counts its own two bytes, so a smaller one cannot be valid.
        if (length < 2) {
            h.error = "JPEG segments are corrupt";
            return;
        }
        if (IsStartOfFrame(marker)) {
            // Marker, length and sample precision take 5 bytes, then height and width 2 each, so 9
            // are needed.
            if (i + 9 > b.size()) break;
            h.height = Be16(&b[i + 5]);
            h.width = Be16(&b[i + 7]);
            return;
        }
        // The marker's two bytes are not part of the length: a segment at 2 of length 16 is
        // followed by one at 20.
        i += 2 + length;
    }
    h.error = "JPEG frame header is missing";
}

bool JpegHasEnd(std::span<const std::uint8_t> b) {
    // Encoders may pad after the end marker; look for it near the end.
    std::size_t from = b.size() > 64 ? b.size() - 64 : 0;
    // Runs backwards and stops at from + 1, so that b[i - 1] never falls before the searched tail.
    for (std::size_t i = b.size(); i-- > from + 1;)
        if (b[i - 1] == 0xFF && b[i] == 0xD9) return true;
    return false;
}
}  // namespace

ImageHeader ImageHeader::Read(std::span<const std::uint8_t> bytes) {
    ImageHeader h;
    if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        h.format = Format::Png;
        ReadPng(bytes, h);
    } else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        h.format = Format::Jpeg;
        ReadJpeg(bytes, h);
        if (h.Ok() && !JpegHasEnd(bytes)) h.error = "JPEG data is truncated";
    } else {
        h.error = bytes.empty() ? "image data is empty" : "image data is neither PNG nor JPEG";
        return h;
    }
    if (!h.Ok()) return h;
    // The byte count, four to a pixel, is multiplied in 64 bits: 40000 x 40000 x 4 is 6.4 billion,
    // more than an int holds.
    if (h.width <= 0 || h.height <= 0) {
        h.error = "image has no pixels";
    } else if (h.width > kMaxSide || h.height > kMaxSide ||
               std::uint64_t(h.width) * std::uint64_t(h.height) * 4 > kMaxPixelBytes) {
        h.error = "image of " + std::to_string(h.width) + "x" + std::to_string(h.height) + " pixels is too large";
    }
    return h;
}

}  // namespace engine
