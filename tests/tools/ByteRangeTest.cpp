/*
 * Feeds Range header texts and file sizes to the parser and checks the kind and span it returns,
 * then the Content-Range text built from two results. Malformed headers and other units fall back
 * to the whole file, whereas well-formed ranges that select no byte are unsatisfiable.
 */
#include "server/ByteRange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace byte_range_test {

using jigsaw::content::ByteRange;

// What httplib lets through to the server is checked against a served file; these are the
// headers it would stop first, and the files without bytes.
TEST(ByteRange, ReadsEveryRangeFormAndIgnoresWhatItCannotRead) {
    // The end is exclusive, so "1-2" expects 1 and 3.
    struct Case {
        const char* header;
        std::uintmax_t size;
        ByteRange::Kind kind;
        std::uintmax_t first;
        std::uintmax_t end;
    };
    using Kind = ByteRange::Kind;
    // Several ranges become one covering span: 1-2 with 4-4 gives 1 to 5, byte 3 included. Numbers
    // too large for the integer type still parse and are clamped to the size.
    const std::vector<Case> cases = {
        {"", 20, Kind::Whole, 0, 20},
        {"Bytes=1-2", 20, Kind::Part, 1, 3},
        {"bytes=\t1-2 ,\t4-4", 20, Kind::Part, 1, 5},
        {"bytes=0-99999999999999999999999", 20, Kind::Part, 0, 20},
        {"bytes=99999999999999999999999-", 20, Kind::Unsatisfiable, 0, 0},
        {"bytes=-99999999999999999999999", 20, Kind::Part, 0, 20},
        {"bytes=-0", 20, Kind::Unsatisfiable, 0, 0},
        {"bytes=0-", 0, Kind::Unsatisfiable, 0, 0},
        {"bytes=-5", 0, Kind::Unsatisfiable, 0, 0},
        {"", 0, Kind::Whole, 0, 0},
        {"items=1-2", 20, Kind::Whole, 0, 20},
        {"bytes=5-2", 20, Kind::Whole, 0, 20},
        {"bytes=-", 20, Kind::Whole, 0, 20},
        {"bytes=1-2;", 20, Kind::Whole, 0, 20},
        {"bytes=1-2,,3-4", 20, Kind::Whole, 0, 20},
        {"bytes=1-2,", 20, Kind::Whole, 0, 20},
    };
    for (const Case& c : cases) {
        const ByteRange range = ByteRange::Of(c.header, c.size);
        EXPECT_EQ(range.kind, c.kind) << c.header << " of " << c.size;
        EXPECT_EQ(range.first, c.first) << c.header << " of " << c.size;
        EXPECT_EQ(range.end, c.end) << c.header << " of " << c.size;
    }
    // The header text names the last byte inclusively, so an end of 20 prints as 19.
    EXPECT_EQ(ByteRange::Of("bytes=3-", 20).ContentRange(20), "bytes 3-19/20");
    EXPECT_EQ(ByteRange::Of("bytes=30-", 20).ContentRange(20), "bytes */20");
}

}  // namespace byte_range_test
