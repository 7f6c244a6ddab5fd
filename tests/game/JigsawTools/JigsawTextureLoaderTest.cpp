#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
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
    ContentServer::SetBaseUrl("http://photos.test/");
    EXPECT_EQ(ContentServer::PhotoUrl(0, 17), "http://photos.test/photos/17.jpg");
    EXPECT_EQ(ContentServer::PhotoUrl(1, 0), "http://photos.test/adphotos/0.jpg");
    EXPECT_EQ(ContentServer::PhotoUrl(2, 29), "http://photos.test/changephotos/29.jpg");
    EXPECT_EQ(ContentServer::PhotoUrl(7, 3), "http://photos.test/photos/3.jpg");
}

TEST_F(JigsawTextureLoaderTest, LoadsOfAnAddressBeingDownloadedJoinThatDownload) {
    content->Put("/photos/3.jpg", TestPicture(24));
    std::string url = ContentServer::PhotoUrl(0, 3);
    auto* loader = JigsawTextureLoader::Instance();
    std::vector<std::shared_ptr<engine::Sprite>> got;
    int failures = 0;
    auto fail = JigsawTextureLoader::OnFailure{engine::Owner::Unowned(), [&] { ++failures; }};
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }}, fail);
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }}, fail);
    // A joined asker that is gone before the photo arrives is not called, and the others still are.
    engine::Object* gone = engine->CreateObject("Gone");
    auto capture = std::make_shared<int>(0);
    loader->Load(url, {gone, [&got, capture](auto s) { got.push_back(s); }});
    gone->Destroy();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(loader->Downloading(), 1u);
    Settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 1);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->GetTexture()->Width(), 24);
    EXPECT_EQ(got[0]->Pivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(loader->SpriteCache().at(url), got[0]);
    EXPECT_EQ(capture.use_count(), 1) << "the finished download still holds the dead continuation";
    EXPECT_EQ(loader->Downloading(), 0u);

    std::shared_ptr<engine::Sprite> now;
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { now = s; }});
    EXPECT_EQ(now, got[0]);  // before Load returned
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 1);
}

TEST_F(JigsawTextureLoaderTest, NotFoundLogsTheAddressOnceFailsEveryAskerAndIsTriedAgainLater) {
    std::string url = ContentServer::PhotoUrl(1, 42);
    auto* loader = JigsawTextureLoader::Instance();
    int calls = 0, failures = 0;
    {
        engine::LogCapture log;
        for (int i = 0; i < 2; ++i)
            loader->Load(url, {engine::Owner::Unowned(), [&](auto) { ++calls; }}, {engine::Owner::Unowned(), [&] { ++failures; }});
        Settle();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count(url + " could not be downloaded: HTTP/1.1 404 Not Found"), 1);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(content->Requests("/adphotos/42.jpg"), 1);
    content->Put("/adphotos/42.jpg", TestPicture());
    loader->Load(url, {engine::Owner::Unowned(), [&](auto) { ++calls; }}, {engine::Owner::Unowned(), [&] { ++failures; }});
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(content->Requests("/adphotos/42.jpg"), 2);
}

TEST_F(JigsawTextureLoaderTest, UndecodableDataDeliversNothingAndTheLogNamesTheAddress) {
    content->Put("/photos/5.jpg", "this is not a picture");
    std::string url = ContentServer::PhotoUrl(0, 5);
    int calls = 0, failures = 0;
    engine::LogCapture log;
    JigsawTextureLoader::Instance()->Load(url, {engine::Owner::Unowned(), [&](auto) { ++calls; }},
                                          {engine::Owner::Unowned(), [&] { ++failures; }});
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(JigsawTextureLoader::Instance()->SpriteCache().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(url), 1);
}

TEST_F(JigsawTextureLoaderTest, APhotoArrivingAfterItsAskerIsGoneIsCachedButDeliveredToNobody) {
    content->Put("/photos/8.jpg", TestPicture());
    std::string url = ContentServer::PhotoUrl(0, 8);
    // A detached object, destroyed at once, so the asker is gone before the photo can arrive.
    auto panel = engine->CreateTemplate("Panel");
    auto capture = std::make_shared<int>(0);
    int calls = 0;
    JigsawTextureLoader::Instance()->Load(url, {panel.get(), [&calls, capture](auto) { ++calls; }});
    panel.reset();
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(JigsawTextureLoader::Instance()->SpriteCache().count(url), 1u);
    EXPECT_EQ(capture.use_count(), 1) << "the finished download still holds the dead continuation";
}
