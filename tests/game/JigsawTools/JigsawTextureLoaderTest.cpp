#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "GameFixture.h"
#include "engine/core/MemoryLedger.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/DiskCache.h"
#include "engine/io/Files.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"

using game::ContentServer;
using game::JigsawTextureLoader;

class JigsawTextureLoaderTest : public GameTest {
protected:
    // Frames until nothing is in flight and no routine waits, each once the IO and decode
    // threads have given their work back.
    void Settle() {
        ASSERT_TRUE(SettleFrames([this] { return engine->Routines().Count() == 0; })) << "downloads did not settle";
    }
};

TEST(PhotoUrlTest, KindsMapToTheirFolders) {
    // The content server's address is the running game's.
    engine::Engine running;
    ContentServer::SetBaseUrl("http://photos.test/");
    EXPECT_EQ(ContentServer::PhotoUrl(0, 17), "http://photos.test/photos/17.jpg");
    EXPECT_EQ(ContentServer::PhotoUrl(1, 0), "http://photos.test/adphotos/0.jpg");
    EXPECT_EQ(ContentServer::PhotoUrl(2, 29), "http://photos.test/changephotos/29.jpg");
    EXPECT_EQ(ContentServer::PhotoUrl(7, 3), "http://photos.test/photos/3.jpg");
}

// The loader is the engine's picture cache with the game's budgets, its folder in the data folder
// (where files stored by earlier runs lie) and its log lines about photos.
TEST_F(JigsawTextureLoaderTest, PhotosAndThumbnailsAreKeptUnderTheGamesBudgetsAndFolder) {
    content->Put("/photos/3.jpg", TestPicture(40));
    const std::string url = ContentServer::PhotoUrl(0, 3), missing = ContentServer::PhotoUrl(1, 42);
    auto* loader = JigsawTextureLoader::Instance();
    EXPECT_EQ(loader->SpriteCache().Budget(), JigsawTextureLoader::kPhotoBudgetBytes);
    EXPECT_EQ(loader->ThumbnailCache().Budget(), JigsawTextureLoader::kThumbnailBudgetBytes);
    EXPECT_EQ(loader->Disk().Folder(), engine::Files::Join(engine::Files::DataPath(), "PhotoCache"));
    std::shared_ptr<engine::Sprite> full, small;
    int failures = 0;
    engine::LogCapture log;
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { full = s; }});
    loader->LoadThumbnail(url, 10, {engine::Owner::Unowned(), [&](auto s) { small = s; }});
    loader->Load(missing, {engine::Owner::Unowned(), [](auto) {}}, {engine::Owner::Unowned(), [&] { ++failures; }});
    EXPECT_EQ(loader->Downloading(), 3u);
    Settle();
    ASSERT_TRUE(full && small);
    EXPECT_EQ(full->GetTexture()->Width(), 40);
    EXPECT_EQ(small->GetTexture()->Width(), 10);
    EXPECT_EQ(loader->Cached(url), full);
    EXPECT_EQ(loader->CachedThumbnail(url, 10), small);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(log.Count("Photo " + missing + " could not be downloaded: HTTP/1.1 404 Not Found"), 1);
    EXPECT_TRUE(std::filesystem::exists(loader->Disk().PathFor(url)));
    EXPECT_TRUE(std::filesystem::exists(loader->Disk().PathFor(JigsawTextureLoader::ThumbnailKey(url, 10))));

    std::map<std::string, std::size_t> ledger;
    for (const auto& line : engine->GetService<engine::MemoryLedger>().Report()) ledger[line.holder] = line.bytes;
    EXPECT_EQ(ledger["photos in memory (LRU)"], loader->SpriteCache().Bytes());
    EXPECT_EQ(ledger["thumbnails"], loader->ThumbnailCache().Bytes());
}
