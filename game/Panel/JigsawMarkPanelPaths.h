#pragma once

// Where the rating panel's parts are in a scene, for the scripts and tests that drive it.
namespace game::JigsawMarkPanelPaths {

inline constexpr const char* kPanel = "UI/JigsawMarkPanel";
inline constexpr const char* kCloseBtn = "UI/JigsawMarkPanel/Card/CloseBtn";

}  // namespace game::JigsawMarkPanelPaths
