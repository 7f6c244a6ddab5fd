#include "engine/platform/PlayerFiles.h"

namespace engine {

// On the desktop the data folder is the player's own folder on disk: the store commits durably
// by itself, and a saved photo stays where it was written, for the player to find there.

void PlayerFiles::Open(const std::string&) {}

void PlayerFiles::Persist() {}

void PlayerFiles::Offer(const std::string&) {}

}  // namespace engine
