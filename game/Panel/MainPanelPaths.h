#pragma once

// Where the main menu's parts are in a scene, for the scripts and tests that drive it.
namespace game::MainPanelPaths {

inline constexpr const char* kPanel = "UI/MainPanel";
inline constexpr const char* kPlayBtn = "UI/MainPanel/PlayBtn";

}  // namespace game::MainPanelPaths
