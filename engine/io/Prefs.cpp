/*
 * Reads and writes integer settings through the Database service of the current engine, looked up
 * anew on each call.
 */
#include "engine/io/Prefs.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/io/Database.h"

namespace engine {

bool Prefs::Has(std::string_view key) { return Engine::Current().GetService<Database>().ReadPref(key).has_value(); }

int Prefs::GetInt(std::string_view key, int fallback) {
    auto value = Engine::Current().GetService<Database>().ReadPref(key);
    // A stored value outside the range of int counts as absent, so the cast below cannot change
    // it.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(*value);
}

void Prefs::SetInt(std::string_view key, int value) { Engine::Current().GetService<Database>().WritePref(key, value); }

}  // namespace engine
