#pragma once

#include <string_view>

namespace engine {

// Which redirects a download follows: only those that stay with the scheme, host and port of the
// address asked for, and only a few in a row. Whatever another server answers is then never
// fetched, nor kept, under an address of ours. Any HTTP backend asks here before it follows.
class RedirectPolicy {
public:
    static constexpr int kMaxRedirects = 5;

    // from and to are absolute addresses ("http://127.0.0.1:8080/photos/1.jpg"). Schemes and hosts
    // are compared without regard to case, and a missing port is the scheme's own (80 for http,
    // 443 for https). An address without a host or with a port that is no number is never followed.
    static bool Allows(std::string_view from, std::string_view to);
};

}  // namespace engine
