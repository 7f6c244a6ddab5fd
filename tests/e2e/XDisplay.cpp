#include "XDisplay.h"

#include <cstdlib>
#include <filesystem>

namespace xdisplay {

namespace {
// A window can go between the listing and the questions about it (a client that is starting up
// opens short-lived ones); the error only means that this window is not the game's.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The game's window among a window's children and, a level down, theirs: a window manager puts
// each top-level window into a frame of its own.
::Window FindBelow(Display* display, ::Window parentWindow, int levels) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (!XQueryTree(display, parentWindow, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name && std::string(name) == "Jigsaw" &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        XFree(name);
        if (!found && levels > 1) found = FindBelow(display, children[i], levels - 1);
    }
    XFree(children);
    return found;
}
}  // namespace

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        if (std::filesystem::exists(std::filesystem::path(folders.substr(start, end - start)) / program)) return true;
        start = end + 1;
    }
    return false;
}

::Window FindGameWindow(Display* display) {
    auto* previous = XSetErrorHandler(IgnoreXError);
    ::Window found = FindBelow(display, DefaultRootWindow(display), 2);
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

}  // namespace xdisplay
