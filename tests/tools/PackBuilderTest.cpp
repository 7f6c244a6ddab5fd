/*
 * Builds whole packs in temporary folders and checks the files that come out. One painted pack is
 * made once and then only read by the checks on file names, picture variety and repeatable output,
 * while the rebuild and photo tests work in folders of their own. Build runs the builder and
 * returns its outcome, and PackPictures lists the paths a full pack must hold, in the order by
 * which the photo test counts its slots.
 */
#include "ImageDifference.h"
#include "pack/ImageLoader.h"
#include "pack/ImageResizer.h"
#include "pack/JpegWriter.h"
#include "pack/PackBuilder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace jigsaw::content;
namespace fs = std::filesystem;

namespace {

constexpr int kSmall = 64;

// The version set here is also the name of the settings folder, so tests that look for "1.2.3" on
// disk depend on it.
BuildOptions Options(const fs::path& out, int size = kSmall) {
    BuildOptions options;
    options.outDir = out;
    options.size = size;
    options.version = "1.2.3";
    return options;
}

// The progress text goes to a local stream and is dropped; failures reach the caller as
// exceptions.
BuildOutcome Build(const BuildOptions& options) {
    std::ostringstream progress;
    return PackBuilder(options, progress).Run();
}

// Paths come folder by folder and then by number, without looking at the disk, so a missing
// picture is still listed and the caller's check can notice it.
std::vector<fs::path> PackPictures(const fs::path& root) {
    std::vector<fs::path> pictures;
    for (const PackFolder& folder : PackBuilder::Folders()) {
        for (int i = 0; i < folder.count; ++i) {
            pictures.push_back(root / folder.name / (std::to_string(i) + ".jpg"));
        }
    }
    return pictures;
}

// Adds up whole colours and scales once at the end. The picture must not be empty, as the scale
// divides by its pixel count.
Color MeanColor(const Image& image) {
    Color sum;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            sum = sum + image.At(x, y);
        }
    }
    return sum * (1.0f / static_cast<float>(image.Width() * image.Height()));
}

// One painted pack shared by the read-only checks below; painting it once keeps the suite quick.
class PaintedPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        ASSERT_EQ(Build(Options(dir_->Path())), BuildOutcome::Built);
    }
    // Dropping the pointer here deletes the folder when the suite ends instead of at program exit.
    static void TearDownTestSuite() { dir_.reset(); }
    static const fs::path& Root() { return dir_->Path(); }

    static std::unique_ptr<TempDir> dir_;
};
std::unique_ptr<TempDir> PaintedPack::dir_;

}  // namespace

TEST_F(PaintedPack, HoldsExactlyTheNumberedPicturesAndTheSettings) {
    const std::vector<std::pair<std::string, int>> expected = {{"photos", 200}, {"adphotos", 100}, {"changephotos", 30}};
    for (const auto& [folder, count] : expected) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Root() / folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::vector<std::string> wanted;
        for (int i = 0; i < count; ++i) {
            wanted.push_back(std::to_string(i) + ".jpg");
        }
        // Directory order is unspecified, so both lists are sorted the same way. The order is
        // textual, with 10.jpg before 2.jpg, which does no harm as long as both sides share it.
        std::sort(names.begin(), names.end());
        std::sort(wanted.begin(), wanted.end());
        // Nothing else: no temporary files left behind by the atomic writes.
        EXPECT_EQ(names, wanted) << folder;
    }
    EXPECT_EQ(ReadBytes(Root() / "1.2.3" / "JigsawADInfo.json"), R"({"JigsawAd":0,"JigsawTimer":60,"JigsawPercent":0})");
    EXPECT_TRUE(fs::is_regular_file(Root() / ".complete"));
}

TEST_F(PaintedPack, PicturesDecodeAtTheRequestedSizeAndAreAllDifferent) {
    std::vector<Image> thumbnails;
    for (const fs::path& picture : PackPictures(Root())) {
        const Image image = ImageLoader::Load(picture);
        ASSERT_EQ(image.Width(), kSmall) << picture;
        ASSERT_EQ(image.Height(), kSmall) << picture;
        // Comparing 8x8 thumbnails keeps the search below cheap: 330 pictures make 54,285 pairs.
        // It also means that pictures must differ in their broad layout, not just in fine detail.
        thumbnails.push_back(ImageResizer::CenterSquare(image, 8));
    }
    double closest = 1e9;
    std::string pair;
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        // Starting after i visits each pair once and never compares a picture with itself, which
        // would score 0.
        for (std::size_t j = i + 1; j < thumbnails.size(); ++j) {
            const double d = ImageDifference(thumbnails[i], thumbnails[j]);
            if (d < closest) {
                closest = d;
                pair = std::to_string(i) + " and " + std::to_string(j);
            }
        }
    }
    // A repeated picture would score under 1 here (only JPEG noise apart); even the two most
    // alike pictures, two night cities, stay well clear of that.
    EXPECT_GT(closest, 6.0) << "pictures " << pair;
}

TEST_F(PaintedPack, RebuildingGivesIdenticalBytes) {
    TempDir again;
    ASSERT_EQ(Build(Options(again.Path())), BuildOutcome::Built);
    for (const fs::path& picture : PackPictures(Root())) {
        // The path relative to the first root names the same slot in the second pack.
        const fs::path twin = again.Path() / fs::relative(picture, Root());
        ASSERT_EQ(ReadBytes(picture), ReadBytes(twin)) << twin;
    }
    // The markers must match as well, although the two packs lie in different folders, so a marker
    // must not depend on where its pack is.
    EXPECT_EQ(ReadBytes(Root() / ".complete"), ReadBytes(again.Path() / ".complete"));
}

namespace {

struct RebuildCase {
    std::string name;
    // Runs between the two builds and may alter the files on disk, the next request or both.
    std::function<void(const fs::path& root, BuildOptions& options)> change;
    BuildOutcome expected;
};

class Rebuild : public ::testing::TestWithParam<RebuildCase> {};

}  // namespace

// A build with the same parameters over a complete pack does nothing, which a sentinel written
// over one picture reveals; anything that makes the pack differ from the request rebuilds it.
TEST_P(Rebuild, SkipsOnlyWhenThePackIsCompleteAndAlike) {
    TempDir dir;
    BuildOptions options = Options(dir.Path(), 32);
    ASSERT_EQ(Build(options), BuildOutcome::Built);
    // These bytes are not a picture, yet the unchanged case must still skip, so being up to date
    // cannot depend on what the pictures contain.
    WriteBytes(dir / "photos/5.jpg", "sentinel");
    GetParam().change(dir.Path(), options);
    EXPECT_EQ(Build(options), GetParam().expected);
    const bool rebuilt = GetParam().expected == BuildOutcome::Built;
    // Checks the file as well as the returned outcome: the sentinel must survive a skip and be
    // overwritten by a rebuild.
    EXPECT_EQ(ReadBytes(dir / "photos/5.jpg") == "sentinel", !rebuilt);
    // Every slot must be filled after either outcome, including the one that the missing picture
    // case deletes.
    for (const fs::path& picture : PackPictures(dir.Path())) {
        EXPECT_TRUE(fs::exists(picture)) << picture;
    }
}

// Each case spoils one thing, so a failure points to one condition. The marker case writes the
// right size, 32, and must still rebuild: neither the marker's presence nor a matching size is
// enough. The last lambda turns the case name into the test name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rebuild,
    ::testing::Values(RebuildCase{"Unchanged", [](const fs::path&, BuildOptions&) {}, BuildOutcome::UpToDate},
                      RebuildCase{"Forced", [](const fs::path&, BuildOptions& o) { o.force = true; }, BuildOutcome::Built},
                      RebuildCase{"OtherSize", [](const fs::path&, BuildOptions& o) { o.size = 48; }, BuildOutcome::Built},
                      RebuildCase{"OtherVersion", [](const fs::path&, BuildOptions& o) { o.version = "2.0.0"; }, BuildOutcome::Built},
                      RebuildCase{"PictureMissing", [](const fs::path& root, BuildOptions&) { fs::remove(root / "changephotos/29.jpg"); },
                                  BuildOutcome::Built},
                      RebuildCase{"SettingsMissing", [](const fs::path& root, BuildOptions&) { fs::remove(root / "1.2.3/JigsawADInfo.json"); },
                                  BuildOutcome::Built},
                      RebuildCase{"MarkerFromOtherBuild", [](const fs::path& root, BuildOptions&) { WriteBytes(root / ".complete", "size 32\n"); },
                                  BuildOutcome::Built}),
    [](const auto& info) { return info.param.name; });

namespace {

Image ThreeBands(int width, int height, bool vertical, Color first, Color middle, Color last) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division gives the band: at width 360, columns 0 to 119 give 0, 120 to 239
            // give 1 and 240 to 359 give 2.
            const int band = vertical ? (x * 3) / width : (y * 3) / height;
            image.At(x, y) = band == 0 ? first : band == 1 ? middle : last;
        }
    }
    return image;
}

// Returns nothing because the ASSERT macros need a void function. A failure leaves only this
// helper, and the calling test goes on.
void SavePng(const Image& image, const fs::path& path) {
    const std::vector<std::uint8_t> rgb = image.ToRgb8();
    // The surface borrows the pixels instead of copying them, so rgb must outlive it; being
    // declared first, it is destroyed last. Rows are packed without padding, hence a pitch of
    // three bytes per pixel.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb.data()), image.Width(), image.Height(), 24, image.Width() * 3,
                                           SDL_PIXELFORMAT_RGB24),
        SDL_FreeSurface);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0) << IMG_GetError();
}

// The tolerance of 0.05, about 13 steps of 255, leaves room for JPEG loss and resizing.
void ExpectNear(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 0.05f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.05f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.05f) << what;
}

}  // namespace

// Two photos, a landscape JPEG and a portrait PNG, fill all 330 slots in turn, each cut to
// its centre square.
TEST(FromPhotos, CropsAndCyclesTheGivenPhotos) {
    TempDir dir;
    const Color green{0.1f, 0.8f, 0.2f}, magenta{0.8f, 0.1f, 0.7f};
    // Bands a third of the long side wide, which the centre square (a quarter of it) stays within.
    WriteBytes(dir / "mine/a.jpg", JpegWriter::Encode(ThreeBands(360, 90, true, {1, 0, 0}, green, {0, 0, 1}), 95));
    // The write above has already created the folder, which SavePng does not do itself. The
    // magenta band covers rows 80 to 159, and the centre square takes rows 90 to 149.
    SavePng(ThreeBands(60, 240, false, {1, 1, 0}, magenta, {0, 1, 1}), dir / "mine/b.png");
    // This file must be passed over: as a third entry it would break the alternation checked
    // below.
    WriteBytes(dir / "mine/notes.txt", "not a photo");

    BuildOptions options = Options(dir / "pack");
    options.fromDir = dir / "mine";
    ASSERT_EQ(Build(options), BuildOutcome::Built);

    const std::vector<fs::path> pictures = PackPictures(dir / "pack");
    ASSERT_EQ(pictures.size(), 330u);
    const std::string first = ReadBytes(pictures[0]);
    const std::string second = ReadBytes(pictures[1]);
    // If both photos gave the same bytes, the alternation check below would prove nothing.
    ASSERT_NE(first, second);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_EQ(ReadBytes(pictures[i]), i % 2 == 0 ? first : second) << pictures[i];
    }
    const Image a = ImageLoader::Load(pictures[0]);
    EXPECT_EQ(a.Width(), kSmall);
    EXPECT_EQ(a.Height(), kSmall);
    ExpectNear(MeanColor(a), green, "centre of the landscape photo");
    ExpectNear(MeanColor(ImageLoader::Load(pictures[1])), magenta, "centre of the portrait photo");

    // A new photo in the folder makes the pack out of date.
    WriteBytes(dir / "mine/c.jpg", JpegWriter::Encode(ThreeBands(64, 64, true, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}), 95));
    EXPECT_EQ(Build(options), BuildOutcome::Built);
    // With three photos, slot 3 wraps round to the first one again. With two it held the second
    // photo, so equality shows that the new photo joined the cycle.
    EXPECT_EQ(ReadBytes(dir / "pack/photos/3.jpg"), ReadBytes(dir / "pack/photos/0.jpg"));
}

TEST(FromPhotos, FailsWithoutMarkingThePackComplete) {
    TempDir dir;
    fs::create_directories(dir / "empty");
    WriteBytes(dir / "broken/a.jpg", "this is not a JPEG");
    // The three sources fail at different points: finding the folder, finding a photo in it and
    // decoding that photo.
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"missing folder", dir / "absent"}, {"no photos", dir / "empty"}, {"undecodable photo", dir / "broken"}};
    for (const auto& [what, from] : cases) {
        // Each case gets its own output folder, such as pack-absent, so a marker found there can
        // only come from that case.
        BuildOptions options = Options(dir / ("pack-" + from.filename().string()));
        options.fromDir = from;
        // Filesystem errors derive from runtime_error too, so they also satisfy this check.
        EXPECT_THROW(Build(options), std::runtime_error) << what;
        EXPECT_FALSE(fs::exists(options.outDir / ".complete")) << what;
    }
}

TEST(PackBuilderOptions, RejectsVersionsThatAreNotAFolderName) {
    TempDir dir;
    // The version becomes one folder under the pack root: "." would be the root itself, ".." would
    // leave it and "1/2" would make two levels.
    for (const std::string version : {"", "..", "1/2", "."}) {
        BuildOptions options = Options(dir.Path(), 32);
        options.version = version;
        EXPECT_THROW(Build(options), std::runtime_error) << "'" << version << "'";
    }
}
