#pragma once

// The C++20 pieces the browser build's standard library (libc++ 13) lacks, in the one place that
// fills them in: coroutines (only the experimental ones there), std::bit_cast, and std::from_chars
// for floating-point numbers. Elsewhere the standard's own are used as they are. Include this
// header instead of <coroutine>, <bit> or <charconv> wherever one of these is used.

#include <bit>
#include <charconv>
#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
// The compiler finds the coroutine types in std first; these are the experimental ones themselves.
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <cstdlib>
#include <string>

namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

namespace compat_detail {
// As the standard's: no leading space or '+', no hexadecimal prefix, the value untouched when the
// text is no number or out of range. The C library reads in the "C" locale here, as the
// browser build never sets another.
template <class Real>
from_chars_result ParseReal(const char* first, const char* last, Real& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || *digits == ' ' || (*digits >= '\t' && *digits <= '\r'))
        return {first, errc::invalid_argument};
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) last = digits + 1;
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    if constexpr (is_same_v<Real, float>) {
        float narrowed = std::strtof(text.c_str(), &end);
        if (errno == ERANGE) return {stop, errc::result_out_of_range};
        value = narrowed;
    } else {
        value = parsed;
    }
    return {stop, errc()};
}
}  // namespace compat_detail

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return compat_detail::ParseReal(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return compat_detail::ParseReal(first, last, value);
}

}  // namespace std
#endif
