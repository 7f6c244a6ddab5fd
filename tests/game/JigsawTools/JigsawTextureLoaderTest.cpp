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

TEST_F(JigsawTextureLoaderTest, TwoLoadsOfAnUncachedPhotoBothDownloadThenTheCacheAnswersAtOnce) {
    content->Put("/photos/3.jpg", TestPicture(24));
    std::string url = ContentServer::PhotoUrl(0, 3);
    auto* loader = JigsawTextureLoader::Instance();
    std::vector<std::shared_ptr<engine::Sprite>> got;
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }});
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { got.push_back(s); }});
    EXPECT_TRUE(got.empty());
    Settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 2);
    EXPECT_EQ(got[0]->GetTexture()->Width(), 24);
    EXPECT_EQ(got[0]->Pivot(), (engine::Vec2{0.5f, 0.5f}));
    auto cached = loader->SpriteCache().at(url);
    EXPECT_TRUE(cached == got[0] || cached == got[1]);

    std::shared_ptr<engine::Sprite> now;
    loader->Load(url, {engine::Owner::Unowned(), [&](auto s) { now = s; }});
    EXPECT_EQ(now, cached);  // before Load returned
    EXPECT_EQ(content->Requests("/photos/3.jpg"), 2);
}

TEST_F(JigsawTextureLoaderTest, NotFoundLogsOnceCallsNothingAndIsTriedAgainLater) {
    std::string url = ContentServer::PhotoUrl(1, 42);
    auto* loader = JigsawTextureLoader::Instance();
    int calls = 0;
    {
        engine::LogCapture log;
        loader->Load(url, {engine::Owner::Unowned(), [&](auto) { ++calls; }});
        Settle();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count("HTTP/1.1 404 Not Found"), 1);
    }
    EXPECT_EQ(calls, 0);
    content->Put("/adphotos/42.jpg", TestPicture());
    loader->Load(url, {engine::Owner::Unowned(), [&](auto) { ++calls; }});
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(content->Requests("/adphotos/42.jpg"), 2);
}

TEST_F(JigsawTextureLoaderTest, UndecodableDataDeliversNothing) {
    content->Put("/photos/5.jpg", "this is not a picture");
    int calls = 0;
    engine::LogCapture log;
    JigsawTextureLoader::Instance()->Load(ContentServer::PhotoUrl(0, 5),
                                          {engine::Owner::Unowned(), [&](auto) { ++calls; }});
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(JigsawTextureLoader::Instance()->SpriteCache().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(JigsawTextureLoaderTest, APhotoArrivingAfterItsAskerIsGoneIsCachedButDeliveredToNobody) {
    content->Put("/photos/8.jpg", TestPicture());
    std::string url = ContentServer::PhotoUrl(0, 8);
    engine::Object* panel = engine->CreateObject("Panel");
    auto capture = std::make_shared<int>(0);
    int calls = 0;
    JigsawTextureLoader::Instance()->Load(url, {panel, [&calls, capture](auto) { ++calls; }});
    panel->Destroy();
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(JigsawTextureLoader::Instance()->SpriteCache().count(url), 1u);
    EXPECT_EQ(capture.use_count(), 1) << "the finished download still holds the dead continuation";
}
