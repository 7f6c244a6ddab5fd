#pragma once

#include <initializer_list>
#include <set>
#include <string>

#include <sys/types.h>

// The files a running process has mapped (by file name) whose names contain one of the parts.
std::set<std::string> FilesMapped(pid_t pid, std::initializer_list<const char*> parts);

// The OpenGL libraries among a running process's mapped files (by file name): the dispatch and
// vendor libraries, Mesa's drivers and the LLVM that its CPU rasteriser compiles with.
std::set<std::string> OpenGlLibrariesMapped(pid_t pid);
