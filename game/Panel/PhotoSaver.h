#pragma once

#include <string>

namespace engine {
class DateTime;
class Image;
}  // namespace engine

namespace game {

class TipPanel;

// Saves the picture a panel shows as a PNG file in the "Photos" folder of the data path, named by
// the local time of the engine's clock to the second; a second save in the same second replaces
// the first. The picture is copied at once; encoding and writing run on a worker, so a save never
// holds up a frame, and the toast comes when the file is written.
class PhotoSaver {
public:
    static constexpr const char* kFolder = "Photos";
    static constexpr const char* kSavedMessage = "Save Successful";

    // The file being written, or empty when there is nothing to save. The toast (when given and
    // still there) tells the player only about a file that was written; the log names it in full.
    static std::string SavePhoto(const engine::Image* icon, TipPanel* toast);
    // "2024-03-05-14-07-09.png".
    static std::string FileName(const engine::DateTime& when);
};

}  // namespace game
