#pragma once

// Where the lose panel's parts are in a scene, for the scripts and tests that drive it.
namespace game::LosePanelPaths {

inline constexpr const char* kPanel = "UI/LosePanel";

}  // namespace game::LosePanelPaths
