#pragma once

#include <string>

// Where the picture choice's parts are in a scene, for the scripts and tests that drive it.
namespace game::SelectWomanPanelPaths {

inline constexpr const char* kPanel = "UI/SelectWomanPanel";

// The play button of an offer, from 0.
inline std::string OfferPlayBtn(int offer) { return std::string("UI/SelectWomanPanel/Card/Offer") + std::to_string(offer) + "/PlayBtn"; }

}  // namespace game::SelectWomanPanelPaths
