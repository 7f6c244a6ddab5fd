#include "game/JigsawTools/ContentServer.h"

#include "engine/core/ResetHook.h"
#include "engine/platform/Application.h"

#ifndef JIGSAW_CONTENT_URL
#define JIGSAW_CONTENT_URL "http://127.0.0.1:8765"
#endif

namespace game {

namespace {
std::string& Base() {
    static std::string base = ContentServer::BuiltInBaseUrl();
    return base;
}

// A test's loopback server must not outlive its engine.
const engine::ResetHook resetBase([] { ContentServer::SetBaseUrl(ContentServer::BuiltInBaseUrl()); });
}  // namespace

const std::string& ContentServer::BaseUrl() { return Base(); }

const char* ContentServer::BuiltInBaseUrl() { return JIGSAW_CONTENT_URL; }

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
