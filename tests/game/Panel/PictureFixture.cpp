/*
 * Brings the engine to a settled main menu and deals with its pictures, which arrive over several
 * frames. OpenMenu writes the record first and then loads the scene, while Cached asks the texture
 * loader what has arrived and WaitForPicture runs frames until it has.
 */
#include "PictureFixture.h"

#include <thread>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/GameSetup.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/JigsawTextureLoader.h"

void PictureTest::OpenMenu(int levelId) {
    game::JigsawAdMgr::Instance();  // as the loading scene leaves it: started, with the activity
    // Later calls on the same engine skip the registration and only load the scene again.
    if (!registered) {
        game::GameSetup::Register(*engine);
        engine->Scenes().SetStartHook(nullptr);  // straight into the menu, past the loading bar
        registered = true;
    }
    game::JigsawData::Instance().LevelId = levelId;
    // With checkInTaken false the date stays as the test wrote it.
    if (checkInTaken) game::JigsawData::Instance().SginDataTime = engine->GetClock().Today();
    if (guideTaken) game::JigsawData::Instance().IsGuide = true;
    if (!driver) driver = std::make_unique<engine::Driver>(*engine, *app);
    engine->Scenes().Load("Main");
    Frames(2);
    Settle();
}

void PictureTest::ServeAllPhotos() {
    // One loop fills catalogues of 200, 100 and 30 photos, 330 in all. Equal numbers share one
    // picture, so a shown picture tells its number but not its catalogue.
    for (int i = 0; i < 200; ++i) {
        std::string picture = PhotoPicture(i);
        content->Put("/photos/" + std::to_string(i) + ".jpg", picture);
        if (i < 100) content->Put("/adphotos/" + std::to_string(i) + ".jpg", picture);
        if (i < 30) content->Put("/changephotos/" + std::to_string(i) + ".jpg", picture);
    }
}

void PictureTest::LockOnly(std::vector<game::RoleData>& catalogue, const std::set<int>& locked) {
    // Overwrites the flag of every entry, so photos unlocked earlier are locked again if listed.
    for (auto& entry : catalogue) entry.Unlocked = !locked.count(entry.RoleID);
}

std::shared_ptr<engine::Sprite> PictureTest::Cached(int photoType, int photoId, int thumbnailSide) const {
    auto* loader = game::JigsawTextureLoader::Instance();
    std::string url = game::ContentServer::PhotoUrl(photoType, photoId);
    return thumbnailSide > 0 ? loader->CachedThumbnail(url, thumbnailSide) : loader->Cached(url);
}

engine::Image* PictureTest::ImageAt(const std::string& path) const {
    engine::Object* object = engine->FindByPath(path);
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

int PictureTest::ShownPhoto(const std::string& imagePath) const {
    engine::Image* image = ImageAt(imagePath);
    if (!image || !image->sprite) return -1;
    // Undoes the width chosen by PhotoPicture: a texture 20 pixels wide is photo 12.
    return image->sprite->GetTexture()->Width() - 8;
}

void PictureTest::WaitForPicture(int photoType, int photoId, int thumbnailSide) {
    // The sleep gives the transfer real time, which frames alone may not; 3000 rounds wait at
    // least three seconds before giving up.
    for (int i = 0; i < 3000 && !Cached(photoType, photoId, thumbnailSide); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(Cached(photoType, photoId, thumbnailSide), nullptr)
        << "photo " << photoType << "/" << photoId << " never arrived";
    Frames(1);
}
