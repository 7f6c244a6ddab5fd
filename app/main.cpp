#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"

namespace {
void Usage() {
    std::puts("usage: jigsaw [--headless] [--seconds S]");
}
}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "jigsaw: unknown option %s\n", arg.c_str());
            Usage();
            return 2;
        }
    }
    engine::Engine engine;
    engine.Scenes().Register("Placeholder", [](engine::Engine& e) { e.CreateObject("Placeholder"); });
    engine.Scenes().Load(0);
    engine::App app(engine, {.headless = headless});
    if (headless && seconds <= 0) seconds = 3;
    int code = app.Run(seconds);
    engine::Log::Info("Ran " + std::to_string(engine.GetTime().FrameCount()) + " frames");
    return code;
}
