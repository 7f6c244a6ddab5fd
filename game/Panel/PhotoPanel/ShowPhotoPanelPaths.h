#pragma once

// Where the photo viewer's parts are in a scene, for the scripts and tests that drive it.
namespace game::ShowPhotoPanelPaths {

inline constexpr const char* kPanel = "UI/ShowPhotoPanel";
inline constexpr const char* kLikeBtn = "UI/ShowPhotoPanel/LikeBtn";
inline constexpr const char* kSaveBtn = "UI/ShowPhotoPanel/SaveBtn";
inline constexpr const char* kBackBtn = "UI/ShowPhotoPanel/BackBtn";

}  // namespace game::ShowPhotoPanelPaths
