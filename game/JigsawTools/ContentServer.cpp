/*
 * Puts each download address together at the moment it is asked for, on the base held by the
 * GameState or, when there is no state or no override, on the one compiled in.
 */
#include "game/JigsawTools/ContentServer.h"

#include "engine/platform/Application.h"
#include "game/Data/GameState.h"

#ifndef JIGSAW_CONTENT_URL
#define JIGSAW_CONTENT_URL "http://127.0.0.1:8765"
#endif

namespace game {

const std::string& ContentServer::BaseUrl() {
    // Static because BaseUrl returns a reference, which must outlive the call.
    static const std::string builtIn = BuiltInBaseUrl();
    const GameState* state = GameState::Find();
    return state && state->contentBaseUrl ? *state->contentBaseUrl : builtIn;
}

const char* ContentServer::BuiltInBaseUrl() { return JIGSAW_CONTENT_URL; }

void ContentServer::SetBaseUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    GameState::Current().contentBaseUrl = std::move(url);
}

std::string ContentServer::PhotoUrl(int photoType, int roleId) {
    // PhotoUrl(2, 15) gives the base followed by "/changephotos/15.jpg".
    const char* folder = photoType == 1 ? "/adphotos/" : photoType == 2 ? "/changephotos/" : "/photos/";
    return BaseUrl() + folder + std::to_string(roleId) + ".jpg";
}

std::string ContentServer::AdConfigUrl() { return BaseUrl() + "/" + engine::Application::Version() + "/JigsawADInfo.json"; }

}  // namespace game
