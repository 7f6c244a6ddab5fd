// Renders the game's synthesised sounds, UI sprites and characters, or with --boards its board templates, into
// the build's asset folder; --icons writes the desktop icon, --preview pictures of the boards as
// the game shows them. --format rewrites prefab files in the one layout all prefabs are kept in;
// --check only names the files that are not.
#include "boards/BoardPainter.h"
#include "boards/BoardPreview.h"
#include "core/AssetWriter.h"
#include "core/Generator.h"
#include "roles/RolePainter.h"
#include "sounds/MusicComposer.h"
#include "sounds/SoundEffects.h"
#include "ui/AppIconPainter.h"
#include "ui/UiKitPainter.h"

#include "engine/assets/PrefabFormat.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Printed to stderr, apart from the results on stdout; main returns 2 after each call, which sets
// a bad command line apart from a failed run, which returns 1.
void PrintUsage() {
    std::fprintf(stderr,
                 "usage: jigsaw-assets --out DIR [--boards | --icons] | --preview DIR | --format FILE... | --check FILE...\n"
                 "  --out DIR      write Sounds/, UI/ and Roles/ under DIR\n"
                 "  --boards       write the board templates, Levels/, instead\n"
                 "  --icons        write the desktop icon, hicolor/, instead\n"
                 "  --preview DIR  write pictures of the boards, solved and in play, to DIR\n"
                 "  --format       rewrite prefab files in the canonical layout\n"
                 "  --check        name the prefab files not in it and exit with 1\n");
}

// Formats each file (or, with check, only compares it); returns the exit code.
int FormatPrefabs(const std::vector<std::string>& files, bool check) {
    // A failure sets this to 1 and the loop goes on, so one bad file neither stops the others nor
    // gets lost in a later success.
    int code = 0;
    for (const std::string& file : files) {
        // Binary mode keeps line endings as they are on disk; with translation on Windows, the
        // comparison below would miss a difference in them.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "jigsaw-assets: %s: cannot be read\n", file.c_str());
            code = 1;
            continue;
        }
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string formatted;
        try {
            formatted = engine::PrefabFormat::FormatText(text);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "jigsaw-assets: %s: %s\n", file.c_str(), e.what());
            code = 1;
            continue;
        }
        // Files already in shape are skipped without a message or a write, so their modification
        // time stays as it was.
        if (formatted == text) continue;
        if (check) {
            std::printf("%s: not in the canonical layout\n", file.c_str());
            code = 1;
            continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!(out << formatted)) {
            std::fprintf(stderr, "jigsaw-assets: %s: cannot be written\n", file.c_str());
            code = 1;
            continue;
        }
        std::printf("%s: formatted\n", file.c_str());
    }
    return code;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before the option loop because everything after the first argument is a file name
    // here. With no file, argc is 2, so the word falls through to the loop, which does not know it
    // and prints the usage.
    if (argc >= 3 && (std::string_view(argv[1]) == "--format" || std::string_view(argv[1]) == "--check"))
        return FormatPrefabs(std::vector<std::string>(argv + 2, argv + argc), std::string_view(argv[1]) == "--check");
    std::string outDir;
    std::string previewDir;
    bool boards = false;
    bool icons = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The value is taken with ++i so that the loop does not read it as an option; a trailing
        // --out with no value fails the bounds test and ends at the usage.
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--boards") {
            boards = true;
        } else if (arg == "--icons") {
            icons = true;
        } else if (arg == "--preview" && i + 1 < argc) {
            previewDir = argv[++i];
        } else {
            PrintUsage();
            return 2;
        }
    }
    // Comparing the two empty() results demands exactly one directory: neither gives true == true
    // and both give false == false, each refused. --boards and --icons need --out and exclude each
    // other.
    if (outDir.empty() == previewDir.empty() || ((boards || icons) && outDir.empty()) || (boards && icons)) {
        PrintUsage();
        return 2;
    }
    if (!previewDir.empty()) {
        try {
            assetgen::AssetWriter writer(previewDir);
            for (const auto& file : assetgen::BoardPreview().Render()) writer.Write(file);
            std::printf("jigsaw-assets: wrote board previews to %s\n", previewDir.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "jigsaw-assets: %s\n", e.what());
            return 1;
        }
        return 0;
    }

    // Declared outside the try block, so the generators outlive the futures inside it, whose tasks
    // refer to them.
    std::vector<std::unique_ptr<assetgen::Generator>> generators;
    if (boards) {
        generators.push_back(std::make_unique<assetgen::BoardPainter>());
    } else if (icons) {
        generators.push_back(std::make_unique<assetgen::AppIconPainter>());
    } else {
        generators.push_back(std::make_unique<assetgen::MusicComposer>());
        generators.push_back(std::make_unique<assetgen::SoundEffects>());
        generators.push_back(std::make_unique<assetgen::UiKitPainter>());
        generators.push_back(std::make_unique<assetgen::RolePainter>());
    }

    try {
        auto start = std::chrono::steady_clock::now();
        // Generators share nothing, so they render side by side; the music is the long pole.
        std::vector<std::future<std::vector<assetgen::GeneratedFile>>> pending;
        for (const auto& generator : generators) {
            // launch::async starts the work at once instead of waiting for get(). The task holds a
            // reference to the vector's element, so the vector must not change while tasks run.
            pending.push_back(std::async(std::launch::async, [&generator] { return generator->Generate(); }));
        }
        assetgen::AssetWriter writer(outDir);
        int written = 0;
        // Results are taken in list order, whichever finishes first, and written by this thread
        // alone. get() rethrows a generator's exception here, which leads to the catch below;
        // nothing there removes files written before it.
        for (std::size_t g = 0; g < generators.size(); ++g) {
            for (const auto& file : pending[g].get()) {
                writer.Write(file);
                ++written;
            }
        }
        std::printf("jigsaw-assets: wrote %d files to %s in %.2f s\n", written, outDir.c_str(), SecondsSince(start));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "jigsaw-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
