/*
 * Decides whether to start with SDL's software renderer because OpenGL would be slow here.
 * FirstIndex has Gather collect facts from SDL, the environment, the device directory and the X
 * server, and WhySoftware judges by those facts alone. A reason leads to the software driver's
 * index; without one the result is -1, which leaves the choice to SDL.
 */
#include "engine/gfx/RenderDriverChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

#if defined(JIGSAW_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define JIGSAW_CHOICE_X11 1
#endif

namespace engine {

namespace {
bool EnvironmentAsksSoftwareGl() {
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Set to "0" or "false" it does not settle the matter: the driver named below can still ask
    // for software.
    if (always && *always && std::string_view(always) != "0" && std::string_view(always) != "false") return true;
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    if (!gallium) return false;
    std::string_view driver(gallium);
    return driver == "llvmpipe" || driver == "softpipe" || driver == "swr";
}

bool HasRenderNode() {
    // With the error code, a directory that cannot be opened gives an empty range instead of an
    // exception, and so no render node.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

#ifdef JIGSAW_CHOICE_X11
// The display's name and whether its server offers a way to render on the graphics card: one
// request, answered by the server from its list of extensions.
void ReadX11(SDL_Window* window, RenderDriverChoice::Facts& facts) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo is called.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
    Display* display = info.info.x11.display;
    if (const char* name = XDisplayString(display)) facts.displayName = name;
    int count = 0;
    char** names = XListExtensions(display, &count);
    for (int i = 0; i < count; ++i) {
        std::string_view name(names[i]);
        if (name == "DRI3" || name == "DRI2" || name == "NV-GLX") facts.directRendering = true;
    }
    if (names) XFreeExtensionList(names);
}
#endif
}  // namespace

const char* RenderDriverChoice::WhySoftware(const Facts& facts) {
    // The order matters: a driver named by hint wins over all other facts, even a request for
    // software OpenGL.
    if (facts.driverNamed) return nullptr;
    if (facts.softwareGlAsked) return "the environment tells Mesa to rasterise on the CPU";
    if (facts.videoDriver == "x11") {
        if (!LocalDisplay(facts.displayName)) return "the X display is on another machine";
        if (!facts.directRendering) return "the X server offers neither DRI3 nor DRI2";
        return nullptr;
    }
    if (facts.videoDriver == "wayland" && !facts.renderNode) return "there is no graphics device's render node";
    return nullptr;
}

// Looks at what precedes the last colon. ":0" and "unix:0" are local, and so is a name without a
// colon; "localhost:10.0", as SSH forwarding sets it, counts as another machine.
bool RenderDriverChoice::LocalDisplay(std::string_view displayName) {
    std::size_t colon = displayName.rfind(':');
    std::string_view host = colon == std::string_view::npos ? std::string_view() : displayName.substr(0, colon);
    // A socket path ("/tmp/.X11-unix/X0") or a launchd one ("/private/tmp/...:0") is local too.
    return host.empty() || host == "unix" || host.starts_with('/');
}

RenderDriverChoice::Facts RenderDriverChoice::Gather(SDL_Window* window) {
    Facts facts;
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // An empty hint counts as none.
    facts.driverNamed = named && *named;
    if (const char* video = SDL_GetCurrentVideoDriver()) facts.videoDriver = video;
    facts.softwareGlAsked = EnvironmentAsksSoftwareGl();
    facts.renderNode = HasRenderNode();
#ifdef JIGSAW_CHOICE_X11
    if (facts.videoDriver == "x11") ReadX11(window, facts);
#else
    (void)window;
#endif
    return facts;
}

int RenderDriverChoice::FirstIndex(SDL_Window* window) {
    const char* why = WhySoftware(Gather(window));
    if (!why) return -1;
    // The index is the driver's place in SDL's own list, so it is looked up by name. An SDL built
    // without the software renderer ends at -1.
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo driver;
        if (SDL_GetRenderDriverInfo(i, &driver) == 0 && std::string_view(driver.name) == "software") {
            Log::Info(std::string("OpenGL here would be drawn by the CPU (") + why + "); the software renderer draws instead");
            return i;
        }
    }
    return -1;
}

}  // namespace engine
