#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of the jigsaw executable:
//   jigsaw [--headless] [--script FILE|-] [--autoplay N [--screenshots DIR] [--draw-every-frame]]
//          [--seconds S] [--data-dir DIR] [--content-url URL] [--assets DIR] [--seed N]
//          [--privacy-host HOST] [--terms-host HOST]
//   jigsaw --version | --help
class AppSettings {
public:
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string script;      // a file, "-" for standard input, empty for none
    int autoplay = 0;        // levels the game plays on its own; 0: none
    std::string screenshotsDir;  // where autoplay leaves a picture of every panel; empty: none
    bool drawEveryFrame = false;  // autoplay headless draws every frame, not only its screenshots
    double seconds = 0;      // headless demo length; 0: the default
    std::string dataDir;     // empty: the platform's data folder
    std::string contentUrl;  // base address of the content server
    std::string privacyHost;  // host of the privacy policy; empty: the build's
    std::string termsHost;    // host of the terms of use; empty: the build's
    std::string assetsDir;   // empty: found next to the executable
    std::uint64_t seed = 0;  // 0: seeded from the clock

    // The settings, or nothing with error set to one line saying what is wrong.
    static std::optional<AppSettings> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    static const char* DefaultContentUrl();
};
