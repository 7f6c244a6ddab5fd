/*
 * Scans a process's Linux memory map and keeps the file names that contain a given part; the
 * OpenGL query is the same scan with a fixed list.
 */
#include "MappedFiles.h"

#include <fstream>

std::set<std::string> FilesMapped(pid_t pid, std::initializer_list<const char*> parts) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> found;
    std::string line;
    while (std::getline(maps, line)) {
        std::size_t slash = line.rfind('/');
        // Anonymous memory and entries such as [heap] have no path.
        if (slash == std::string::npos) continue;
        std::string file = line.substr(slash + 1);
        // A library is usually mapped in several pieces; the set keeps its name once.
        for (const char* part : parts)
            if (file.find(part) != std::string::npos) found.insert(file);
    }
    return found;
}

std::set<std::string> OpenGlLibrariesMapped(pid_t pid) {
    return FilesMapped(pid, {"libGL.", "libGLX", "libGLdispatch", "libEGL", "libOpenGL", "libglapi", "libgallium", "libLLVM", "_dri.so"});
}
