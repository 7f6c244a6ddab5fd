/*
 * Makes the status line for a result, filling in a reason phrase from a small table of error codes
 * when the received line lacks one.
 */
#include "engine/io/HttpStatusLine.h"

namespace engine {

namespace {

const char* ReasonPhrase(long status) {
    switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 410: return "Gone";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
    }
}

}  // namespace

std::string HttpStatusLine(const std::string& received, long status) {
    std::string reason = ReasonPhrase(status);
    // With nothing received, 404 gives "HTTP/1.1 404 Not Found", and an unlisted 418 just
    // "HTTP/1.1 418".
    if (received.empty()) return "HTTP/1.1 " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
    int spaces = 0;
    for (char c : received) spaces += c == ' ';
    // "HTTP/1.1 404 Not Found" has three spaces and stays as received; "HTTP/1.1 404" has one and
    // gains the phrase.
    if (spaces >= 2 || reason.empty()) return received;
    return received + " " + reason;
}

}  // namespace engine
