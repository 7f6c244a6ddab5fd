#pragma once

#include <string>

namespace game {

// The privacy policy and the terms of use, on two web hosts of the maker: settings of the build,
// overridden by the app's --privacy-host and --terms-host.
class WebPages {
public:
    static const std::string& PrivacyHost();
    static const std::string& TermsHost();
    static void SetPrivacyHost(std::string host);
    static void SetTermsHost(std::string host);

    static std::string PrivacyUrl() { return "https://" + PrivacyHost() + "/Privacy_Policy_Pelora_Jigsaw.html"; }
    static std::string TermsUrl() { return "https://" + TermsHost() + "/Terms_of_Use.html"; }
};

}  // namespace game
