// Launch to first frame in a window: the game and the bare SDL + SDL_ttf window of
// first_frame_baseline.cpp, started in turn ROUNDS times each after one warm-up of each, each
// timed from its start until it says its first frame is shown (the game through its driver: one
// frame, then the state line). While each still runs, its mapped files show whether an OpenGL
// library was loaded and how many shared libraries it has mapped. Prints the figures and, given a
// table file, appends them to it as rows of make bench's table. Needs a display: bench/window.sh
// runs it under Xvfb when there is none.
//   jigsaw_first_frame ROUNDS [TABLE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "MappedFiles.h"
#include "TempDir.h"

namespace {

struct Launch {
    double ms = 0;
    std::size_t glLibraries = 0;
    std::size_t libraries = 0;
};

// The shared libraries the process has mapped (the loader's cache, mapped while a library is
// being opened, is not one).
std::size_t SharedLibrariesMapped(pid_t pid) {
    std::set<std::string> files = FilesMapped(pid, {".so"});
    files.erase("ld.so.cache");
    return files.size();
}

// Starts the program, waits for its first line (the first frame is on screen), looks at its
// mapped files, then lets it end by closing its standard input.
Launch Time(const std::string& program, const std::vector<std::string>& arguments, const std::string& input,
            const std::filesystem::path& log) {
    auto start = std::chrono::steady_clock::now();
    ChildProcess child(program, arguments, log, {}, true);
    child.WriteStdin(input);
    auto line = child.ReadLine(30'000);
    auto shown = std::chrono::steady_clock::now();
    if (!line) {
        std::fprintf(stderr, "first frame: %s never said its first frame was shown (see %s)\n", program.c_str(),
                     log.c_str());
        std::exit(1);
    }
    Launch launch{std::chrono::duration<double, std::milli>(shown - start).count(), OpenGlLibrariesMapped(child.Pid()).size(),
                  SharedLibrariesMapped(child.Pid())};
    child.CloseStdin();
    while (child.ReadLine(30'000)) {
    }
    child.Wait(30'000);
    return launch;
}

struct Spread {
    double median = 0, min = 0, max = 0;
};

Spread Of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

std::string Text(const Spread& s, const char* unit) {
    char text[96];
    std::snprintf(text, sizeof text, "%.1f%s (%.1f–%.1f)", s.median, unit, s.min, s.max);
    return text;
}

// The renderer the game's log names ("Window renderer: software").
std::string RendererIn(const std::filesystem::path& log) {
    std::string text = ReadBytes(log);
    const std::string key = "Window renderer: ";
    std::size_t at = text.find(key);
    if (at == std::string::npos) return "unknown";
    at += key.size();
    return text.substr(at, text.find('\n', at) - at);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: jigsaw_first_frame ROUNDS [TABLE]\n");
        return 2;
    }
    TempDir scratch;
    // A returning player's data folder, made by the warm-up run; the content server is not asked
    // for anything before the first frame.
    const std::vector<std::string> game{"--data-dir", (scratch / "data").string(), "--content-url", "http://127.0.0.1:9",
                                        "--script", "-"};
    const std::vector<std::string> bare{JIGSAW_FONT_FILE};
    const std::string gameInput = "frames 1\nstate\n";
    std::vector<double> ours, baseline, ratios;
    std::size_t oursGl = 0, baselineGl = 0, oursLibraries = 0, baselineLibraries = 0;
    for (int round = 0; round <= rounds; ++round) {
        Launch a = Time(JIGSAW_EXE, game, gameInput, scratch / "game.log");
        Launch b = Time(JIGSAW_BASELINE_EXE, bare, "", scratch / "baseline.log");
        if (round == 0) continue;
        ours.push_back(a.ms);
        baseline.push_back(b.ms);
        ratios.push_back(a.ms / b.ms);
        oursGl = std::max(oursGl, a.glLibraries);
        baselineGl = std::max(baselineGl, b.glLibraries);
        oursLibraries = std::max(oursLibraries, a.libraries);
        baselineLibraries = std::max(baselineLibraries, b.libraries);
    }
    std::string renderer = RendererIn(scratch / "game.log");
    Spread a = Of(ours), b = Of(baseline), r = Of(ratios);
    std::printf("launch to first frame, %s renderer, %d rounds: %s; bare SDL + SDL_ttf window: %s; ratio %s "
                "(goal: at most 1.5×)\n",
                renderer.c_str(), rounds, Text(a, " ms").c_str(), Text(b, " ms").c_str(), Text(r, "×").c_str());
    std::printf("OpenGL libraries mapped once the first frame is shown: %zu; bare window: %zu\n", oursGl, baselineGl);
    std::printf("shared libraries mapped once the first frame is shown: %zu; bare window: %zu\n", oursLibraries,
                baselineLibraries);
    if (argc > 2) {
        std::ofstream table(argv[2], std::ios::app);
        char ratio[64];
        std::snprintf(ratio, sizeof ratio, "%.2f× (%.2f–%.2f)", r.median, r.min, r.max);
        table << "| launch to first frame in a 540x960 window, " << renderer << " renderer, median (min–max) of " << rounds
              << " | " << Text(a, " ms") << " | bare SDL + SDL_ttf window, software renderer, one line of text: "
              << Text(b, " ms") << " | " << ratio << " |\n";
        table << "| OpenGL libraries mapped once the first frame is shown | " << oursGl << " | the bare window: " << baselineGl
              << " | — |\n";
        char libraries[32];
        std::snprintf(libraries, sizeof libraries, "%.2f×", double(oursLibraries) / double(std::max<std::size_t>(baselineLibraries, 1)));
        table << "| shared libraries mapped once the first frame is shown | " << oursLibraries
              << " | the bare window: " << baselineLibraries << " | " << libraries << " |\n";
    }
    return 0;
}
