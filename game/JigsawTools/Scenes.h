#pragma once

namespace game {

// The game's scenes: the loading scene by name, the two interactive ones by build index.
struct Scenes {
    static constexpr const char* kLoad = "Load";
    static constexpr int kMainMenu = 1;
    static constexpr int kGame = 2;
};

}  // namespace game
