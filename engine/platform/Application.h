#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// What the game asks of the platform it runs on: its version, which system it is, opening a web
// page in the device's browser, and quitting.
class Application {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // The version the build was made with ("1.0.0").
    static std::string Version();
    static bool IsAndroid();
    // The memory of this process held in RAM now, in bytes; 0 where the system does not say.
    static std::uint64_t ResidentBytes();
    // Opens an http or https address in the browser; anything else is refused and logged.
    // Returns whether the address was handed to the browser.
    static bool OpenURL(const std::string& url);
    // The last address OpenURL was asked for, opened or not; empty before the first.
    static const std::string& LastRequestedUrl();
    // Replaces what opens addresses (tests keep the browser shut); an empty opener restores the
    // system's. Returns the previous one.
    static UrlOpener SetUrlOpener(UrlOpener opener);
    // Ends the running game after the current frame.
    static void Quit();
    // Ends the process with this status, once main's own objects are gone. In a browser main has
    // handed the page its thread back long before the game ends (every wait gives the page a
    // turn), and this is what still reports the status, whatever the page has in flight.
    [[noreturn]] static void EndProcess(int status);
};

}  // namespace engine
