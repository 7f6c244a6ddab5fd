#pragma once

#include <string>

namespace game {

// Where photos and the ad configuration come from: the content server's base address (a setting
// of the build, overridden by the app's --content-url) and the paths on it.
class ContentServer {
public:
    static const std::string& BaseUrl();
    // A trailing slash is dropped, so paths join with exactly one.
    static void SetBaseUrl(std::string url);

    // The photo of a kind and catalogue number: kind 1 "adphotos", 2 "changephotos", any other
    // kind "photos".
    static std::string PhotoUrl(int photoType, int roleId);
    // The application version followed by "/JigsawADInfo.json".
    static std::string AdConfigUrl();
};

}  // namespace game
