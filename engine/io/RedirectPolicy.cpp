/*
 * Decides whether two absolute addresses share an origin. Each is cut down to a lower-case scheme,
 * a lower-case host and a numeric port, and the answer is yes only when both parse and all three
 * parts are equal. An address that does not parse matches nothing, not even itself.
 */
#include "engine/io/RedirectPolicy.h"

#include <cctype>
#include <optional>
#include <string>

namespace engine {

namespace {

struct Origin {
    std::string scheme, host;
    long port = 0;
    bool operator==(const Origin&) const = default;
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// scheme "://" [userinfo "@"] host [":" port] then a path, a query or a fragment, if any.
std::optional<Origin> OriginOf(std::string_view url) {
    std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    Origin origin;
    origin.scheme = Lower(url.substr(0, colon));
    std::string_view authority = url.substr(colon + 3);
    // Cut before the path first, so an "@" or a colon in a path or query is not taken for part of
    // the host.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view port;
    // A bracketed IPv6 host has colons of its own, so its port is looked for only after the
    // closing bracket.
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        origin.host = Lower(authority.substr(0, close + 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return std::nullopt;
        if (!after.empty()) port = after.substr(1);
    } else {
        std::size_t portColon = authority.find(':');
        origin.host = Lower(authority.substr(0, portColon));
        if (portColon != std::string_view::npos) port = authority.substr(portColon + 1);
    }
    if (origin.host.empty() || origin.host == "[]") return std::nullopt;
    if (port.empty()) {
        // With -1, two addresses of another scheme match when neither names a port, but not when
        // just one does.
        origin.port = origin.scheme == "https" ? 443 : origin.scheme == "http" ? 80 : -1;
        return origin;
    }
    if (port.size() > 5) return std::nullopt;
    for (char c : port) {
        if (c < '0' || c > '9') return std::nullopt;
        origin.port = origin.port * 10 + (c - '0');
    }
    if (origin.port > 65535) return std::nullopt;
    return origin;
}

}  // namespace

bool RedirectPolicy::Allows(std::string_view from, std::string_view to) {
    std::optional<Origin> a = OriginOf(from), b = OriginOf(to);
    return a && b && *a == *b;
}

}  // namespace engine
