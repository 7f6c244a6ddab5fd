#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How a GET ended. connectionError: the transfer itself failed (no server, a stall, a refused
// size or redirect, a missing file); error then holds the reason. Otherwise status is the HTTP
// status (a file:// URL that was read counts as 200) and an error status leaves its status line
// in error, such as "HTTP/1.1 404 Not Found".
struct HttpResult {
    bool connectionError = false;
    long status = 0;
    std::vector<std::uint8_t> body;
    std::string error;

    bool Ok() const { return !connectionError && status >= 200 && status < 300; }
    std::string Text() const { return std::string(body.begin(), body.end()); }
};

}  // namespace engine
