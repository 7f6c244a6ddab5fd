#pragma once

namespace engine {
class Engine;
}

namespace game {

// Puts the game into an engine: its component types for prefab files, its three scenes in build
// order, the start hook, and what the automation driver reports of it.
class GameSetup {
public:
    static void RegisterComponents();
    static void Register(engine::Engine& engine);
};

}  // namespace game
