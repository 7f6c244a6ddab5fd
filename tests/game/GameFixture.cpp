#include "GameFixture.h"

#include <random>

#include "engine/io/Files.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/JavaBridge.h"
#include "game/JigsawTools/ContentServer.h"

// What the previous engine's game left behind was cleared by the engine's reset hooks; the
// activity and the content server's address are given to each engine, as the app does.
GameTest::GameTest() { InstallActivityAndContentServer(); }

// The engine goes first: its HTTP connections would hold up the content server's stop.
GameTest::~GameTest() {
    app.reset();
    engine.reset();
}

void GameTest::Restart() {
    EngineTest::Restart();
    InstallActivityAndContentServer();
}

bool GameTest::RestartInWindow(int width, int height) {
    bool window = EngineTest::RestartInWindow(width, height);
    InstallActivityAndContentServer();
    return window;
}

void GameTest::InstallActivityAndContentServer() {
    engine::JavaBridge::SetActivity(activity);
    game::ContentServer::SetBaseUrl(content->BaseUrl());
}
