#pragma once

// Where the free props panel's parts are in a scene, for the scripts and tests that drive it.
namespace game::GetPropPanelPaths {

inline constexpr const char* kPanel = "UI/GetPropPanel";
inline constexpr const char* kContinueBtn = "UI/GetPropPanel/Card/ContinueBtn";

}  // namespace game::GetPropPanelPaths
