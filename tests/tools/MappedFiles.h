#pragma once

#include <set>
#include <string>

#include <sys/types.h>

// The OpenGL libraries among a running process's mapped files (by file name): the dispatch and
// vendor libraries, Mesa's drivers and the LLVM that its CPU rasteriser compiles with.
std::set<std::string> OpenGlLibrariesMapped(pid_t pid);
