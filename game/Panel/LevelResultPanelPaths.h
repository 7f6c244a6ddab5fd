#pragma once

// Where the level result's parts are in a scene, for the scripts and tests that drive it.
namespace game::LevelResultPanelPaths {

inline constexpr const char* kPanel = "UI/LevelResultPanel";
inline constexpr const char* kContinueBtn = "UI/LevelResultPanel/Card/ContinueBtn";
inline constexpr const char* kHomeBtn = "UI/LevelResultPanel/Card/HomeBtn";

}  // namespace game::LevelResultPanelPaths
