#pragma once

// Where the check-in panel's parts are in a scene, for the scripts and tests that drive it.
namespace game::CheckInPanelPaths {

inline constexpr const char* kPanel = "UI/CheckInPanel";
inline constexpr const char* kGetBtn = "UI/CheckInPanel/Card/GetBtn";
inline constexpr const char* kAdBtn = "UI/CheckInPanel/Card/AdBtn";
inline constexpr const char* kCloseBtn = "UI/CheckInPanel/Card/CloseBtn";

}  // namespace game::CheckInPanelPaths
