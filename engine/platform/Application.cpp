/*
 * Answers questions about the running process and hands requests on: web pages to SDL or a
 * replacement opener, quitting to the engine. The opener and the last requested address are
 * statics shared by the whole process. The reset hook clears only the address, so a replaced
 * opener stays until SetUrlOpener is called again.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHook.h"

namespace engine {

namespace {

Application::UrlOpener& Opener() {
    static Application::UrlOpener opener;
    return opener;
}

// Built on first use, so the hook below can clear it whatever the order in which static objects
// are set up.
std::string& LastUrl() {
    static std::string url;
    return url;
}

// Each engine starts with no address asked for.
const ResetHook clearLastUrl([] { LastUrl().clear(); });

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char expected, char c) { return std::tolower(static_cast<unsigned char>(c)) == expected; });
}

// Only web pages leave the game: a host must follow the scheme, and no space or control
// character may hide a second argument or a different address.
bool IsWebAddress(const std::string& url) {
    // 8 and 7 are the lengths of the prefixes, so hostStart is the index of the first host
    // character; 0 means neither scheme matched.
    std::size_t hostStart = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (hostStart == 0 || url.size() == hostStart || url[hostStart] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

}  // namespace

std::string Application::Version() { return JIGSAW_VERSION; }

std::uint64_t Application::ResidentBytes() {
    // The second number of statm is the resident size in pages.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    long page = sysconf(_SC_PAGESIZE);
    // With pages of 4096 bytes, 2500 resident pages give 10240000 bytes.
    return page > 0 ? resident * std::uint64_t(page) : 0;
}

bool Application::IsAndroid() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

bool Application::OpenURL(const std::string& url) {
    LastUrl() = url;
    if (!IsWebAddress(url)) {
        Log::Warning("OpenURL: refused \"" + url + "\", only http and https addresses open");
        return false;
    }
    // A replacement opener sees only addresses that passed the check above, and its answer is
    // returned as it is.
    if (Opener()) return Opener()(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("OpenURL: the browser did not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Application::LastRequestedUrl() { return LastUrl(); }

Application::UrlOpener Application::SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

void Application::EndProcess(int status) {
#if defined(__EMSCRIPTEN__)
    emscripten_force_exit(status);
#endif
    // std::exit does not unwind the stack, so local objects of the functions still running are not
    // destroyed.
    std::exit(status);
}

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
    else Log::Warning("Quit: no game is running");
}

}  // namespace engine
