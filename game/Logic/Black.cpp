/*
 * Ties blackID to the binder under its own name.
 */
#include "game/Logic/Black.h"

#include "engine/core/Binder.h"

namespace game {

void Black::Bind(engine::Binder& b) { b("blackID", blackID); }

}  // namespace game
