#pragma once

#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

// Which of SDL's renderers a window starts with. OpenGL drawn by the CPU (Mesa's llvmpipe on a
// display without a graphics driver) costs several cores for what SDL's software renderer, which
// draws only what changed, does on part of one. Asking OpenGL what it is would load it: LLVM and
// the driver, tens of megabytes and milliseconds that stay with the process. So the choice is told
// from what the system shows without loading any OpenGL library: Mesa renders on the graphics
// card only through a device the X server hands out (its DRI3 or DRI2 extension) or, on Wayland,
// through a render node (/dev/dri/renderD*); NVIDIA's own driver has its GLX extension. Without
// any of these, or on a remote display, or when Mesa is told to (LIBGL_ALWAYS_SOFTWARE,
// GALLIUM_DRIVER), OpenGL would be the CPU's. SDL_RENDER_DRIVER still decides when it is set.
class RenderDriverChoice {
public:
    struct Facts {
        bool driverNamed = false;      // SDL_RENDER_DRIVER names a renderer
        std::string videoDriver;       // SDL's video driver: "x11", "wayland", ...
        bool softwareGlAsked = false;  // Mesa is told to rasterise on the CPU
        std::string displayName;       // the X display as the connection names it (":0", "host:10.0")
        bool directRendering = false;  // the X server offers DRI3, DRI2 or NVIDIA's GLX
        bool renderNode = false;       // a render node of a graphics device is there
    };

    // Why OpenGL would be drawn by the CPU here, so that the software renderer is taken first;
    // null when OpenGL may well be the graphics card's, or when the environment names a renderer.
    static const char* WhySoftware(const Facts& facts);
    // Whether an X display name names this machine's server (":0", "unix:0"), not one over the network.
    static bool LocalDisplay(std::string_view displayName);
    // The facts of the system the window is on.
    static Facts Gather(SDL_Window* window);
    // The renderer index to create the window's renderer with: SDL's software one when OpenGL
    // would be drawn by the CPU (said in the log), else -1 for SDL's own order.
    static int FirstIndex(SDL_Window* window);
};

}  // namespace engine
