#pragma once

#include <string>

// Where the character panel's parts are in a scene, for the scripts and tests that drive it.
namespace game::DynamicRolePanelPaths {

inline constexpr const char* kPanel = "UI/DynamicRolePanel";
inline constexpr const char* kCards = "UI/DynamicRolePanel/SelectPartManager";
inline constexpr const char* kCloseBtn = "UI/DynamicRolePanel/PlayBtn";

// A card to pick, from 0.
inline std::string Card(int card) { return std::string(kCards) + "/Card" + std::to_string(card); }

}  // namespace game::DynamicRolePanelPaths
