/*
 * Asks SDL for the app's data folder and strips trailing separators, but keeps a lone "/".
 */
#include "engine/platform/PrefPath.h"

#include <SDL.h>

#include <memory>

namespace engine {

std::string PlatformPrefPath(const std::string& app) {
    // SDL allocates the string, so SDL_free must release it.
    std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", app.c_str()), &SDL_free);
    if (!path) return {};
    std::string result(path.get());
    while (result.size() > 1 && (result.back() == '/' || result.back() == '\\')) result.pop_back();
    return result;
}

}  // namespace engine
