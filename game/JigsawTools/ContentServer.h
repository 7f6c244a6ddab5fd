#pragma once

#include <string>

namespace game {

// Where photos and the ad configuration come from: the content server's base address (a setting
// of the build, overridden by the app's --content-url) and the paths on it. The address goes back
// to the build's whenever an engine shuts down, so it is set for each engine after it starts.
class ContentServer {
public:
    static const std::string& BaseUrl();
    // The build's setting.
    static const char* BuiltInBaseUrl();
    // A trailing slash is dropped, so paths join with exactly one.
    static void SetBaseUrl(std::string url);

    // The photo of a kind and catalogue number: kind 1 "adphotos", 2 "changephotos", any other
    // kind "photos".
    static std::string PhotoUrl(int photoType, int roleId);
    // The application version followed by "/JigsawADInfo.json".
    static std::string AdConfigUrl();
};

}  // namespace game
