/*
 * Turns the command-line arguments into one AppSettings value, or into nothing plus a one-line
 * error. Parse walks the arguments once, left to right, filling a local copy that is handed out
 * only if the whole line is valid, so a caller never sees half-read settings. Small helpers in the
 * anonymous namespace check numbers and host names strictly. Rules that tie options together are
 * tested after the loop, which lets the options come in any order.
 */
#include "app/AppSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/StdCompat.h"

#ifndef JIGSAW_CONTENT_URL
// A build can define the macro on the compiler's command line; this fallback keeps the file
// compiling when it does not.
#define JIGSAW_CONTENT_URL ""
#endif

namespace {
// The whole text must be one number: from_chars stops at the first odd character, so "5s" fails on
// ptr == end. It also accepts "inf" and "nan", which isfinite turns away.
bool ToDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// For an unsigned type from_chars takes no minus sign, so "-1" fails here instead of wrapping
// round to a huge value.
bool ToUnsigned(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A web host, with an optional port: the pages' addresses are built from it, so nothing that
// could change their path or scheme gets in.
bool IsHostName(const std::string& host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
    });
}
}  // namespace

const char* AppSettings::Usage() {
    return "usage: jigsaw [--headless] [--script FILE|-] [--autoplay N [--screenshots DIR] [--draw-every-frame]]\n"
           "              [--seconds S] [--data-dir DIR] [--content-url URL] [--assets DIR] [--seed N]\n"
           "              [--privacy-host HOST] [--terms-host HOST]\n"
           "       jigsaw --version | --help";
}

const char* AppSettings::DefaultContentUrl() { return JIGSAW_CONTENT_URL; }

std::optional<AppSettings> AppSettings::Parse(const std::vector<std::string>& args, std::string& error) {
    AppSettings s;
    s.contentUrl = DefaultContentUrl();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            // A following option is not swallowed as a value: "--script --headless" is an error. A
            // single dash passes, so "--script -" works.
            if (i + 1 >= args.size() || (args[i + 1].starts_with("--"))) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            s.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            s.help = true;
        } else if (flag == "--version") {
            s.version = true;
        } else if (flag == "--script") {
            if (!value(s.script)) return std::nullopt;
        } else if (flag == "--autoplay") {
            if (!value(v)) return std::nullopt;
            std::uint64_t levels = 0;
            // The range is checked on the 64-bit value before the cast to int; 4294967297 is
            // refused here instead of being narrowed to 1.
            if (!ToUnsigned(v, levels) || levels == 0 || levels > 200) {
                error = "--autoplay needs a number of levels from 1 to 200, not \"" + v + "\"";
                return std::nullopt;
            }
            s.autoplay = static_cast<int>(levels);
        } else if (flag == "--draw-every-frame") {
            s.drawEveryFrame = true;
        } else if (flag == "--screenshots") {
            if (!value(s.screenshotsDir)) return std::nullopt;
        } else if (flag == "--data-dir") {
            if (!value(s.dataDir)) return std::nullopt;
        } else if (flag == "--content-url") {
            if (!value(s.contentUrl)) return std::nullopt;
        } else if (flag == "--privacy-host" || flag == "--terms-host") {
            // A reference, so both options share one check and the value lands directly in the
            // right field.
            std::string& host = flag == "--privacy-host" ? s.privacyHost : s.termsHost;
            if (!value(host)) return std::nullopt;
            if (!IsHostName(host)) {
                error = flag + " takes a host name such as www.example.com, not \"" + host + "\"";
                return std::nullopt;
            }
        } else if (flag == "--assets") {
            if (!value(s.assetsDir)) return std::nullopt;
        } else if (flag == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ToDouble(v, s.seconds) || s.seconds <= 0 || s.seconds > engine::App::kMaxRunSeconds) {
                error = "--seconds needs a positive number of seconds up to a day (86400), not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ToUnsigned(v, s.seed)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    // Zero levels means --autoplay was not given, since the loop refuses an explicit 0. With both
    // dependent options present, the message names --draw-every-frame.
    if ((!s.screenshotsDir.empty() || s.drawEveryFrame) && s.autoplay == 0) {
        error = std::string(s.drawEveryFrame ? "--draw-every-frame" : "--screenshots") + " goes with --autoplay";
        return std::nullopt;
    }
    if (s.autoplay > 0 && !s.script.empty()) {
        error = "--autoplay and --script cannot be used together";
        return std::nullopt;
    }
    return s;
}
