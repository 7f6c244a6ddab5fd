#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {
struct RoleData;
}

// The main menu or the game scene opened straight away, for the panels that choose the next
// level's photo. ServeAllPhotos puts every photo of the three catalogues on the loopback content
// server, each a square picture 8 + its number pixels wide, so a shown picture tells its number.
class PictureTest : public BoardTest {
protected:
    // May be called again to open the menu anew.
    void OpenMenu(int levelId = 0);
    void ServeAllPhotos();

    // Only the given numbers of a catalogue stay locked.
    static void LockOnly(std::vector<game::RoleData>& catalogue, const std::set<int>& locked);
    static std::string PhotoPicture(int photoId) { return TestPicture(8 + photoId); }
    // The cached picture of a photo (its thumbnail of that side, when given), or null while it has
    // not arrived.
    std::shared_ptr<engine::Sprite> Cached(int photoType, int photoId, int thumbnailSide = 0) const;
    engine::Image* ImageAt(const std::string& path) const;
    // The number of the photo an image shows, or -1 for none.
    int ShownPhoto(const std::string& imagePath) const;
    // Frames until the picture has arrived in the cache.
    void WaitForPicture(int photoType, int photoId, int thumbnailSide = 0);
    std::string Scene() const { return engine->Scenes().ActiveSceneName(); }

    bool registered = false;
    // OpenMenu marks today's check-in as taken, so that the panel does not open over the menu.
    bool checkInTaken = true;
    // OpenMenu marks the character guide as seen, so that the character panel does not open either.
    bool guideTaken = true;
};
