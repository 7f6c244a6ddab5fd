/*
 * Forwards the player's file operations to functions in the page's JavaScript, with paths passed
 * as C strings.
 */
#include "engine/platform/PlayerFiles.h"

#include "engine/core/Log.h"

// In the page's JavaScript (platform/web/library.js).
extern "C" {
int jigsaw_storage_open(const char* folder);
void jigsaw_storage_keep();
void jigsaw_offer_file(const char* file);
}

namespace engine {

void PlayerFiles::Open(const std::string& folder) {
    // A nonzero result is only logged, and the game goes on without kept data.
    if (jigsaw_storage_open(folder.c_str()) != 0)
        Log::Warning("storage: the browser keeps no data for this page; progress lasts until it closes");
}

void PlayerFiles::Persist() { jigsaw_storage_keep(); }

void PlayerFiles::Offer(const std::string& file) { jigsaw_offer_file(file.c_str()); }

}  // namespace engine
