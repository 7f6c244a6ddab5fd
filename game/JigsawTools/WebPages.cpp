#include "game/JigsawTools/WebPages.h"

#include "engine/core/ResetHook.h"

#ifndef JIGSAW_PRIVACY_HOST
#define JIGSAW_PRIVACY_HOST "www.example.com"
#endif
#ifndef JIGSAW_TERMS_HOST
#define JIGSAW_TERMS_HOST "terms.example.com"
#endif

namespace game {

namespace {
std::string& Privacy() {
    static std::string host = JIGSAW_PRIVACY_HOST;
    return host;
}
std::string& Terms() {
    static std::string host = JIGSAW_TERMS_HOST;
    return host;
}

// Each engine starts with the build's hosts; the app sets its flags' hosts after making its engine.
const engine::ResetHook restoreHosts([] {
    Privacy() = JIGSAW_PRIVACY_HOST;
    Terms() = JIGSAW_TERMS_HOST;
});
}  // namespace

const std::string& WebPages::PrivacyHost() { return Privacy(); }
const std::string& WebPages::TermsHost() { return Terms(); }
void WebPages::SetPrivacyHost(std::string host) { Privacy() = std::move(host); }
void WebPages::SetTermsHost(std::string host) { Terms() = std::move(host); }

}  // namespace game
