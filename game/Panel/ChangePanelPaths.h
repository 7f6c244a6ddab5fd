#pragma once

// Where the change offer's parts are in a scene, for the scripts and tests that drive it.
namespace game::ChangePanelPaths {

inline constexpr const char* kPanel = "UI/ChangePanel";
inline constexpr const char* kAdBtn = "UI/ChangePanel/Card/AdBtn";

}  // namespace game::ChangePanelPaths
