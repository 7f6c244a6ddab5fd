#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Engine.h"

// A fresh headless engine per test, on the virtual clock at 60 frames per second, with a data
// folder of its own so that no test touches the player's real store.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Shuts the engine down and starts a new one on the same data folder: a restart of the game.
    // Fixtures that set something up around the engine give it again.
    virtual void Restart();
    // A fresh engine in a window of SDL's dummy video driver (drawn by SDL's software renderer);
    // false when that driver is missing.
    [[nodiscard]] virtual bool RestartInWindow(int width = 540, int height = 960);

    void Frames(int n) { app->RunFrames(n); }
    void Seconds(double s) { app->RunSeconds(s); }
    static constexpr float kFrame = 1.0f / 60.0f;

    // Waits on the wall clock for every download, decode and asset load in flight, then runs
    // their completions (and waits for what those start in turn), all between two frames: the
    // virtual clock does not move. False when work is still out after limitSeconds.
    [[nodiscard]] bool WaitForPendingWork(double limitSeconds = kWorkLimitSeconds);
    // Frames until nothing is in flight and quiet holds (no tween left, say), each frame only once
    // the work in flight has come back, so that the virtual time it takes depends on the game and
    // not on the machine's speed. False after maxFrames, or when work stays out too long.
    [[nodiscard]] bool SettleFrames(const std::function<bool()>& quiet = {}, int maxFrames = 3000);
    static constexpr double kWorkLimitSeconds = 15;

private:
    static std::filesystem::path MakeDataDir();

protected:

    std::filesystem::path dataDir = MakeDataDir();
    // Lifecycle probes write here; it outlives the engine so that teardown can be observed.
    std::vector<std::string> journal;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::App> app;
};
