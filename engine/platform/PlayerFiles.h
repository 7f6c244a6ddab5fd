#pragma once

#include <string>

namespace engine {

// The player's data folder (the store, the saved photos, the photo cache) as the platform keeps
// it. The desktop's files are the player's as soon as they are written. The browser keeps the
// folder in the page's IndexedDB storage: loaded into the page's files once, before anything
// reads them, and written back at every save point; a file made for the player to keep (a saved
// photo) is downloaded under its own name.
class PlayerFiles {
public:
    // Before the first read of the folder: its kept contents are loaded (waiting for them).
    static void Open(const std::string& folder);
    // A save point: what changed in the folder is written back (in the background in a browser).
    static void Persist();
    // A file written for the player to keep, such as a saved photo.
    static void Offer(const std::string& file);
};

}  // namespace engine
