#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Panel/PictureFixture.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Logic/GameManager.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/Main_UISystem.h"

using game::JigsawDynamicData;

// What the game of one engine leaves behind is gone for the next engine of the same process: it
// lives in that engine's game state, and no fixture clears it. The bare engine fixture gives
// nothing of the game again after its restart.
using EngineResetTest = EngineTest;

TEST_F(EngineResetTest, CountersContentServerAndRecordStartAfreshWithTheNextEngine) {
    JigsawDynamicData::StepCount = 3;
    JigsawDynamicData::AdSwitch = 0;
    JigsawDynamicData::InterAdCountdown = 5;
    JigsawDynamicData::AdPercent = 40;
    game::ContentServer::SetBaseUrl("http://elsewhere.test");
    game::JigsawData::Instance().CoinCount = 999;  // never saved
    Restart();
    EXPECT_EQ(JigsawDynamicData::StepCount, 30);
    EXPECT_EQ(JigsawDynamicData::AdSwitch, 1);
    EXPECT_EQ(JigsawDynamicData::InterAdCountdown, 60);
    EXPECT_EQ(JigsawDynamicData::AdPercent, 0);
    EXPECT_EQ(game::ContentServer::BaseUrl(), game::ContentServer::BuiltInBaseUrl());
    EXPECT_EQ(game::JigsawData::Instance().CoinCount, 100);
}

using HubResetTest = PictureTest;

TEST_F(HubResetTest, TheHubsAndSingletonsOfAnEngineAreNotTheNextOnes) {
    OpenLevel(0);
    ASSERT_NE(game::GamePanelManager::Ins, nullptr);
    ASSERT_NE(game::GameManager::Ins, nullptr);
    ASSERT_NE(game::JigsawTextureLoader::Instance()->SpriteCache().Count(), 0u);
    driver.reset();
    Restart();
    EXPECT_EQ(game::GamePanelManager::Ins, nullptr);
    EXPECT_EQ(game::GameManager::Ins, nullptr);
    // A singleton asked for again is a new one of the new engine, without the old photo.
    game::JigsawTextureLoader* loader = game::JigsawTextureLoader::Instance();
    EXPECT_EQ(&loader->GetEngine(), engine.get());
    EXPECT_EQ(loader->SpriteCache().Count(), 0u);

    OpenMenu();
    ASSERT_NE(game::Main_UISystem::Ins, nullptr);
    driver.reset();
    Restart();
    EXPECT_EQ(game::Main_UISystem::Ins, nullptr);
}
