#pragma once

#include <cstdint>
#include <string>

namespace jigsaw::content {

// The part of a file that a request's Range header asks for. Several ranges are answered as the
// one span from the first byte any of them asks for to the last, so that an answer is never larger
// than the file however many ranges a request lists. A header that cannot be understood is
// ignored: the whole file is sent.
struct ByteRange {
    enum class Kind {
        Whole,          // no Range header, or one to ignore
        Part,           // answer 206 with [first, end)
        Unsatisfiable,  // every range lies past the end: answer 416
    };

    // header: the Range header's value, empty when there is none.
    static ByteRange Of(const std::string& header, std::uintmax_t size);

    std::uintmax_t Length() const { return end - first; }
    // The Content-Range value for a Part or an Unsatisfiable answer.
    std::string ContentRange(std::uintmax_t size) const;

    Kind kind = Kind::Whole;
    std::uintmax_t first = 0;
    std::uintmax_t end = 0;  // One past the last byte.
};

}  // namespace jigsaw::content
