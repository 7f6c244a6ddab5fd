/*
 * Checks against the real file system that a writer bound to a root folder creates missing
 * subfolders, replaces files whole and throws for paths outside that root. Every test works in a
 * temporary folder of its own, cleared before and after it runs.
 */
#include "core/AssetWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AssetWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("jigsaw-assets-test-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run never reaches TearDown, and process ids get reused.
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    static std::vector<std::uint8_t> ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root_;
};

TEST_F(AssetWriterTest, CreatesFoldersAndReplacesFilesWholeWithoutLeftovers) {
    assetgen::AssetWriter writer(root_);
    fs::path written = writer.Write({"Sounds/Deep/Tone.wav", {1, 2, 3, 4}});
    EXPECT_EQ(written, root_ / "Sounds/Deep/Tone.wav");
    EXPECT_EQ(ReadAll(written), (std::vector<std::uint8_t>{1, 2, 3, 4}));

    writer.Write({"Sounds/Deep/Tone.wav", {9}});
    EXPECT_EQ(ReadAll(written), (std::vector<std::uint8_t>{9})) << "a shorter file must not keep the old tail";
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_ / "Sounds/Deep")) ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

TEST_F(AssetWriterTest, RefusesPathsThatLeaveTheAssetFolder) {
    // Rooted one level down, so "../escaped.txt" would land in root_, where the last check looks
    // and TearDown cleans up.
    assetgen::AssetWriter writer(root_ / "assets");
    EXPECT_THROW(writer.Write({"../escaped.txt", {1}}), std::runtime_error);
    EXPECT_THROW(writer.Write({"/elsewhere/absolute.txt", {1}}), std::runtime_error);
    EXPECT_THROW(writer.Write({"", {1}}), std::runtime_error);
    EXPECT_FALSE(fs::exists(root_ / "escaped.txt"));
}

}  // namespace
