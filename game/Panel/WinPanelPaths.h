#pragma once

// Where the win panel's parts are in a scene, for the scripts and tests that drive it.
namespace game::WinPanelPaths {

inline constexpr const char* kPanel = "UI/WinPanel";
inline constexpr const char* kContinueBtn = "UI/WinPanel/Card/ContinueBtn";
inline constexpr const char* kAdBtn = "UI/WinPanel/Card/AdBtn";

}  // namespace game::WinPanelPaths
