/*
 * Turns a Range header into one half-open span of bytes and writes the matching Content-Range
 * value. The header is read left to right with a shared position that the helpers move forward;
 * each range that touches the file widens the span, and a syntax error anywhere drops the ranges
 * read so far and gives the whole file.
 */
#include "server/ByteRange.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

namespace jigsaw::content {

namespace {

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
}

// Reads the digits at `at`; a number too large for the type stays at its largest value, which
// lies past the end of any file. False when there are no digits.
bool ReadNumber(std::string_view text, std::size_t& at, std::uintmax_t& value) {
    constexpr std::uintmax_t kMax = std::numeric_limits<std::uintmax_t>::max();
    const std::size_t start = at;
    value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const auto digit = static_cast<std::uintmax_t>(text[at] - '0');
        // Tests before multiplying, so the value can't wrap around to a small one; once at the
        // maximum it stays there while the remaining digits are still consumed.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return at > start;
}

}  // namespace

ByteRange ByteRange::Of(const std::string& header, std::uintmax_t size) {
    const ByteRange whole{Kind::Whole, 0, size};
    constexpr std::string_view kUnit = "bytes=";
    const std::string_view text = header;
    const auto sameLetter = [](char unit, char given) { return std::tolower(static_cast<unsigned char>(given)) == unit; };
    if (text.size() < kUnit.size() || !std::equal(kUnit.begin(), kUnit.end(), text.begin(), sameLetter)) return whole;

    // Starts inside out, so the first usable range sets both ends through min and max.
    ByteRange span{Kind::Unsatisfiable, std::numeric_limits<std::uintmax_t>::max(), 0};
    std::size_t at = kUnit.size();
    for (;;) {
        SkipBlanks(text, at);
        std::uintmax_t from = 0;
        std::uintmax_t to = 0;
        const bool hasFrom = ReadNumber(text, at, from);
        if (at >= text.size() || text[at] != '-') return whole;
        ++at;
        const bool hasTo = ReadNumber(text, at, to);
        if ((!hasFrom && !hasTo) || (hasFrom && hasTo && to < from)) return whole;
        // "from-to" and "from-" count from the start, "-count" is the last count bytes.
        if (hasFrom && from < size) {
            span.first = std::min(span.first, from);
            // Both ends in the header are inclusive, hence the + 1. Limiting to first keeps that
            // from overflowing, and size is above from here, so size - 1 can't wrap. For 1000
            // bytes, "0-99,500-599" gives [0, 600).
            span.end = std::max(span.end, hasTo ? std::min(to, size - 1) + 1 : size);
            span.kind = Kind::Part;
        } else if (!hasFrom && to > 0 && size > 0) {
            // "-300" of 1000 bytes starts at 700; a count beyond the size starts at 0 instead of
            // wrapping.
            span.first = std::min(span.first, size - std::min(to, size));
            span.end = size;
            span.kind = Kind::Part;
        }
        SkipBlanks(text, at);
        if (at == text.size()) break;
        if (text[at] != ',') return whole;
        ++at;
    }
    // Replaces the inside-out starting values, so Length() is 0.
    if (span.kind == Kind::Unsatisfiable) return {Kind::Unsatisfiable, 0, 0};
    return span;
}

std::string ByteRange::ContentRange(std::uintmax_t size) const {
    if (kind == Kind::Unsatisfiable) return "bytes */" + std::to_string(size);
    // The header wants the last byte itself: [0, 600) of 1000 becomes "bytes 0-599/1000". A Part
    // holds at least one byte, so end - 1 can't wrap.
    return "bytes " + std::to_string(first) + "-" + std::to_string(end - 1) + "/" + std::to_string(size);
}

}  // namespace jigsaw::content
