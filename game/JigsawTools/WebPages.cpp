#include "game/JigsawTools/WebPages.h"

#include "game/Data/GameState.h"

#ifndef JIGSAW_PRIVACY_HOST
#define JIGSAW_PRIVACY_HOST "www.example.com"
#endif
#ifndef JIGSAW_TERMS_HOST
#define JIGSAW_TERMS_HOST "terms.example.com"
#endif

namespace game {

namespace {
// Each engine starts with the build's hosts; the app sets its flags' hosts after making its engine.
const std::string& HostOf(std::optional<std::string> GameState::*host, const std::string& builtIn) {
    const GameState* state = GameState::Find();
    return state && state->*host ? *(state->*host) : builtIn;
}
}  // namespace

const std::string& WebPages::PrivacyHost() {
    static const std::string builtIn = JIGSAW_PRIVACY_HOST;
    return HostOf(&GameState::privacyHost, builtIn);
}

const std::string& WebPages::TermsHost() {
    static const std::string builtIn = JIGSAW_TERMS_HOST;
    return HostOf(&GameState::termsHost, builtIn);
}

void WebPages::SetPrivacyHost(std::string host) { GameState::Current().privacyHost = std::move(host); }
void WebPages::SetTermsHost(std::string host) { GameState::Current().termsHost = std::move(host); }

}  // namespace game
