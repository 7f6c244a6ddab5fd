#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "FakeContentServer.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/RecordingActivity.h"

// A fresh engine per test with what the game needs around it: a recording Android activity and
// a loopback content server.
class GameTest : public EngineTest {
protected:
    GameTest();
    ~GameTest() override;
    // A restart with the activity and the content server given to the new engine.
    void Restart() override;
    [[nodiscard]] bool RestartInWindow(int width = 540, int height = 960) override;

    // A small PNG picture the decoder accepts, served as a photo.
    static std::string TestPicture(int size = 16) { return FakeContentServer::TestPicture(size); }

    std::shared_ptr<engine::RecordingActivity> activity = std::make_shared<engine::RecordingActivity>();
    std::unique_ptr<FakeContentServer> content = std::make_unique<FakeContentServer>();

private:
    void InstallActivityAndContentServer();
};
