#pragma once

#include <string_view>

namespace engine {

// Integer settings by key (the mute switches), kept in the engine's database beside the save
// store; every SetInt is on disk when it returns.
class Prefs {
public:
    static bool Has(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
};

}  // namespace engine
