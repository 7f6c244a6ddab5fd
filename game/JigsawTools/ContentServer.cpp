#include "game/JigsawTools/ContentServer.h"

#include "engine/platform/Application.h"

#ifndef JIGSAW_CONTENT_URL
#define JIGSAW_CONTENT_URL "http://127.0.0.1:8765"
#endif

namespace game {

namespace {
std::string& Base() {
    static std::string base = JIGSAW_CONTENT_URL;
    return base;
}
}  // namespace

const std::string& ContentServer::BaseUrl() { return Base(); }

void ContentServer::SetBaseUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    Base() = std::move(url);
}

std::string ContentServer::PhotoUrl(int photoType, int roleId) {
    const char* folder = photoType == 1 ? "/adphotos/" : photoType == 2 ? "/changephotos/" : "/photos/";
    return Base() + folder + std::to_string(roleId) + ".jpg";
}

std::string ContentServer::AdConfigUrl() { return Base() + "/" + engine::Application::Version() + "/JigsawADInfo.json"; }

}  // namespace game
