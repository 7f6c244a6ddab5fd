#include "boards/BoardPainter.h"
#include "roles/RolePainter.h"
#include "sounds/MusicComposer.h"
#include "sounds/SoundEffects.h"
#include "ui/AppIconPainter.h"
#include "ui/UiKitPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

std::vector<std::string> Paths(const std::vector<assetgen::GeneratedFile>& files) {
    std::vector<std::string> paths;
    for (const auto& file : files) paths.push_back(file.path);
    return paths;
}

std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> Declared(const char* list) {
    std::vector<std::string> declared;
    std::stringstream in(list);
    for (std::string path; std::getline(in, path, ',');) declared.push_back(path);
    return Sorted(declared);
}

// The build reruns the tool only for the outputs it was told about; a file the code writes but
// the build does not declare would go stale or be missing from a clean install.
TEST(GeneratedFiles, MatchTheOutputsTheBuildDeclares) {
    std::vector<std::string> generated;
    for (const auto& paths : {Paths(assetgen::MusicComposer().Generate()), Paths(assetgen::SoundEffects().Generate()),
                              Paths(assetgen::UiKitPainter().Generate()), Paths(assetgen::RolePainter().Generate())}) {
        generated.insert(generated.end(), paths.begin(), paths.end());
    }
    EXPECT_EQ(Sorted(generated), Declared(JIGSAW_DECLARED_ASSETS));
    EXPECT_EQ(Sorted(Paths(assetgen::BoardPainter().Generate())), Declared(JIGSAW_DECLARED_BOARDS));
    EXPECT_EQ(Sorted(Paths(assetgen::AppIconPainter().Generate())), Declared(JIGSAW_DECLARED_ICONS));
}

// Same code, same bytes: builds are reproducible and a changed asset always means changed code.
TEST(GeneratedFiles, AreIdenticalFromRunToRun) {
    auto sameBytes = [](const std::vector<assetgen::GeneratedFile>& a, const std::vector<assetgen::GeneratedFile>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return x.path == y.path && x.bytes == y.bytes;
               });
    };
    EXPECT_TRUE(sameBytes(assetgen::SoundEffects().Generate(), assetgen::SoundEffects().Generate()));
    EXPECT_TRUE(sameBytes(assetgen::UiKitPainter().Generate(), assetgen::UiKitPainter().Generate()));
    EXPECT_TRUE(sameBytes(assetgen::BoardPainter().Generate(), assetgen::BoardPainter().Generate()));
    EXPECT_TRUE(sameBytes(assetgen::AppIconPainter().Generate(), assetgen::AppIconPainter().Generate()));
    EXPECT_TRUE(sameBytes(assetgen::RolePainter().Generate(), assetgen::RolePainter().Generate()));
}

}  // namespace
