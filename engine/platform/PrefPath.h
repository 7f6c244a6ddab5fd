#pragma once

#include <string>

namespace engine {

// The folder the platform gives an app for its own data (created if missing), without a trailing
// separator; empty when the platform has none to offer.
std::string PlatformPrefPath(const std::string& app);

}  // namespace engine
