#pragma once

#include <string>

// Where the album's parts are in a scene, for the scripts and tests that drive it.
namespace game::PhotoPanelPaths {

inline constexpr const char* kPanel = "UI/PhotoPanel";
inline constexpr const char* kNumberBtn = "UI/PhotoPanel/Views/AllView/SortBar/NumberBtn";
inline constexpr const char* kLikeTab = "UI/PhotoPanel/ViewTabs/LikeTab";
inline constexpr const char* kDateTab = "UI/PhotoPanel/ViewTabs/DateTab";

// A tile of the view of all photos, from 0.
inline std::string AllItem(int item) { return std::string("UI/PhotoPanel/Views/AllView/Scroll/Content/Item") + std::to_string(item); }

}  // namespace game::PhotoPanelPaths
