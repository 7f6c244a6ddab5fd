/*
 * Turns the program's arguments into a Command that says what to run and with which settings, and
 * holds the usage text. Parsing is one pass from left to right: the first argument picks the
 * command, then each option is checked against that command's own set and pulls its value from the
 * argument after it. Bad input leaves as a UsageError whose message names the offending text, so a
 * caller gets either a finished Command or an exception.
 */
#include "CommandLine.h"

#include <charconv>

namespace jigsaw::content {

namespace {

// Reads a whole decimal number within min and max, both included. The option name is passed in
// only for the error message.
int ToInt(const std::string& option, const std::string& text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so "80x" gives 80 with end at
    // the 'x'; comparing end with the end of the text refuses that. Empty text, a leading space or
    // '+', and numbers too big for int set error instead.
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(option + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not '" + text + "'");
    }
    return value;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage:\n"
           "  jigsaw-content build --out DIR [--from FOLDER] [--size PX] [--version V] [--jobs N] [--force]\n"
           "      Writes photos/, adphotos/, changephotos/ and V/JigsawADInfo.json into DIR.\n"
           "      Pictures are painted unless --from gives a folder of JPEG/PNG photos.\n"
           "      Does nothing when DIR already holds a complete pack built the same way.\n"
           "  jigsaw-content serve --dir DIR [--site SITE] [--bind ADDRESS] [--port N]\n"
           "                       [--delay MS] [--fail-every N] [--stall PATH]...\n"
           "      Serves DIR read-only over HTTP and prints its base address first on stdout.\n"
           "      --site serves the browser build's SITE from the same root, before DIR.\n"
           "      --port 0 (the default) picks a free port. The fault switches delay every answer,\n"
           "      fail every Nth request with 500, or hold requests for PATH until shutdown\n"
           "      (128 at most; any more answer 503 at once).\n";
}

// Without arguments, or with a help word first, the Command goes back just as constructed, before
// defaultVersion is applied.
Command CommandLine::Parse(std::span<const std::string> arguments, const std::string& defaultVersion) {
    Command command;
    if (arguments.empty() || arguments[0] == "help" || arguments[0] == "--help" || arguments[0] == "-h") {
        return command;
    }
    const std::string& verb = arguments[0];
    if (verb != "build" && verb != "serve") {
        throw UsageError("unknown command '" + verb + "'");
    }
    command.kind = verb == "build" ? Command::Kind::Build : Command::Kind::Serve;
    command.build.version = defaultVersion;
    bool haveOut = false;
    bool haveDir = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves i on to the option's value, so the loop's own ++i then lands on the next option.
        // The option reference stays bound to its element, so messages still name the right option
        // after the move.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw UsageError(option + " needs a value");
            }
            return arguments[++i];
        };
        // Help returns before the checks for --out and --dir below, so "build --help" works alone;
        // a wrong option ahead of it still throws first.
        if (option == "--help" || option == "-h") {
            command.kind = Command::Kind::Help;
            return command;
        }
        if (command.kind == Command::Kind::Build) {
            if (option == "--out") {
                command.build.outDir = value();
                haveOut = true;
            } else if (option == "--from") {
                command.build.fromDir = value();
            } else if (option == "--size") {
                command.build.size = ToInt(option, value(), 16, 8192);
            } else if (option == "--version") {
                command.build.version = value();
            } else if (option == "--jobs") {
                command.build.jobs = ToInt(option, value(), 1, 256);
            } else if (option == "--force") {
                command.build.force = true;
            } else {
                throw UsageError("unknown build option '" + option + "'");
            }
        } else {
            if (option == "--dir") {
                command.serve.dir = value();
                haveDir = true;
            } else if (option == "--site") {
                command.serve.site = value();
            } else if (option == "--bind") {
                command.serve.bind = value();
            } else if (option == "--port") {
                command.serve.port = ToInt(option, value(), 0, 65535);
            } else if (option == "--delay") {
                command.serve.delayMs = ToInt(option, value(), 0, 3'600'000);
            } else if (option == "--fail-every") {
                command.serve.failEvery = ToInt(option, value(), 1, 1'000'000);
            } else if (option == "--stall") {
                // Each --stall adds a path, while repeating another valued option overwrites the
                // earlier value.
                const std::string& path = value();
                if (path.empty() || path.front() != '/') {
                    throw UsageError("--stall needs a request path starting with '/', not '" + path + "'");
                }
                command.serve.stalls.push_back(path);
            } else {
                throw UsageError("unknown serve option '" + option + "'");
            }
        }
    }
    // Required options can be checked only after the loop, since options come in any order.
    if (command.kind == Command::Kind::Build && !haveOut) {
        throw UsageError("build needs --out DIR");
    }
    if (command.kind == Command::Kind::Serve && !haveDir) {
        throw UsageError("serve needs --dir DIR");
    }
    return command;
}

}  // namespace jigsaw::content
