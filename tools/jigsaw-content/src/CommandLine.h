#pragma once

#include "server/ContentServer.h"
#include "pack/PackBuilder.h"

#include <span>
#include <stdexcept>
#include <string>

namespace jigsaw::content {

// Thrown for arguments that make no sense; the message says which.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Command {
    enum class Kind { Build, Serve, Help };
    Kind kind = Kind::Help;
    BuildOptions build;
    ServeOptions serve;
};

// Parses `build ...` and `serve ...` argument lists (without the program name).
class CommandLine {
public:
    static Command Parse(std::span<const std::string> arguments, const std::string& defaultVersion);
    static const char* Usage();
};

}  // namespace jigsaw::content
