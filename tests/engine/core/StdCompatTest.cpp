// The C++20 pieces StdCompat.h fills in where the standard library lacks them. The desktop build
// runs these against its own library, which shows the expectations are the standard's; the
// browser build runs them under node against the fill-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string_view>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/StdCompat.h"

namespace stdcompattest {

struct RealCase {
    std::string_view text;
    std::errc error;
    std::size_t consumed;  // characters read, also on failure (0 then)
    double value;          // when read
};

template <class Real>
void CheckReals(const RealCase& c) {
    SCOPED_TRACE(std::string(c.text));
    Real value = Real(-7);  // left alone unless a number is read
    auto [end, error] = std::from_chars(c.text.data(), c.text.data() + c.text.size(), value);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(static_cast<std::size_t>(end - c.text.data()), c.consumed);
    if (c.error == std::errc()) {
        if (std::isnan(c.value)) EXPECT_TRUE(std::isnan(value));
        else EXPECT_EQ(value, Real(c.value));
    } else {
        EXPECT_EQ(value, Real(-7));
    }
}

const RealCase kBoth[] = {
    {"1.5", std::errc(), 3, 1.5},
    {"-2", std::errc(), 2, -2},
    {"0.25e1", std::errc(), 6, 2.5},
    {"12px", std::errc(), 2, 12},
    {"inf", std::errc(), 3, INFINITY},
    {"-infinity", std::errc(), 9, -INFINITY},
    {"nan", std::errc(), 3, NAN},
    // The hexadecimal prefix is not read: the zero before it is the number.
    {"0x10", std::errc(), 1, 0},
    {"", std::errc::invalid_argument, 0, 0},
    {"+1", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {"\t1", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {"x1", std::errc::invalid_argument, 0, 0},
};

TEST(StdCompatTest, FromCharsReadsDoublesAsTheStandardSays) {
    for (const RealCase& c : kBoth) CheckReals<double>(c);
    CheckReals<double>({"1e400", std::errc::result_out_of_range, 5, 0});
}

TEST(StdCompatTest, FromCharsReadsFloatsAsTheStandardSays) {
    for (const RealCase& c : kBoth) CheckReals<float>(c);
    // A double, but too large for a float.
    CheckReals<float>({"1e300", std::errc::result_out_of_range, 5, 0});
}

TEST(StdCompatTest, BitCastKeepsTheBits) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(std::bit_cast<float>(0xc0000000u), -2.0f);
}

struct Countdown {
    struct promise_type {
        int current = 0;
        Countdown get_return_object() { return Countdown{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int v) {
            current = v;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {}
    };
    explicit Countdown(std::coroutine_handle<promise_type> h) : handle(h) {}
    Countdown(Countdown&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Countdown& operator=(Countdown&&) = delete;
    ~Countdown() {
        if (handle) handle.destroy();
    }
    std::coroutine_handle<promise_type> handle;
};

Countdown CountDown(int from) {
    for (int i = from; i > 0; --i) co_yield i;
}

TEST(StdCompatTest, CoroutinesSuspendAndResume) {
    Countdown c = CountDown(3);
    std::vector<int> seen;
    for (c.handle.resume(); !c.handle.done(); c.handle.resume()) seen.push_back(c.handle.promise().current);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
}

}  // namespace stdcompattest
