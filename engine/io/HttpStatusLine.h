#pragma once

#include <string>

namespace engine {

// The status line of an HTTP error as received ("HTTP/1.1 404 Not Found"), or one made from the
// status alone when none came; HTTP/2 sends no reason phrase, so one is added where we know it.
std::string HttpStatusLine(const std::string& received, long status);

}  // namespace engine
