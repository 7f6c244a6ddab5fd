/*
 * Checks how pictures get into and out of textures: encoding and decoding of PNG and JPEG, at full
 * size or scaled down, on the calling thread or on the workers, and the reuse of pixel buffers and
 * loaded sprites. Most tests build a picture with known pixels, pass it through an encoder and a
 * decoder, and compare the outcome with the source, with SDL_image or with the blocking call. The
 * async tests must run SettleFrames before they read what a callback stored. The buffer pool is
 * static state that outlives a single texture, so its tests clear it before they count bytes.
 * Sprite tests write their files into a temporary folder that stands in for the asset root.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/gfx/PixelBufferPool.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/AssetPaths.h"

using engine::Color32;
using engine::Texture;

namespace {
// A picture whose every pixel differs, alpha included, so any mix-up of rows or channels shows.
std::shared_ptr<Texture> Gradient(int w, int h) {
    auto t = Texture::Create(w, h);
    // The casts wrap at 256, so large pictures work too: at x = 40 red is 280, stored as 24. Alpha
    // falls from 255 at (0, 0) by one for each step right or up.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, {std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t(x + y), std::uint8_t(255 - x - y)});
    return t;
}

// A JPEG of the gradient in the given chroma subsampling, grey when TJSAMP_GRAY.
std::vector<std::uint8_t> TurboJpeg(int w, int h, int subsampling) {
    // The copy is needed, since the texture is gone at the end of this statement while the bytes
    // are read further down.
    auto rgba = Gradient(w, h)->Pixels();
    tjhandle tj = tjInitCompress();
    // A null buffer of size 0 makes TurboJPEG allocate the output itself, so it has to be released
    // with tjFree, after the bytes are copied out.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    int failed = tjCompress2(tj, rgba.data(), w, w * 4, h, TJPF_RGBA, &out, &size, subsampling, 85, 0);
    // On failure the range is empty, and so is the returned vector; the caller asserts on that
    // before it decodes.
    std::vector<std::uint8_t> jpeg(out, out + (failed ? 0 : size));
    tjFree(out);
    tjDestroy(tj);
    return jpeg;
}

// The largest difference of any channel between two pictures of the same size.
int LargestDifference(const Texture& a, const engine::PixelBuffer& b) {
    int largest = 0;
    // The loop runs over b and reads a at the same index, so a must hold at least as many bytes.
    // The caller compares the sizes first.
    for (std::size_t i = 0; i < b.size(); ++i) largest = std::max(largest, std::abs(int(a.Pixels()[i]) - int(b[i])));
    return largest;
}

// SDL_image's decode of the same bytes, as RGBA rows.
engine::PixelBuffer SdlImageRgba(const std::vector<std::uint8_t>& bytes) {
    // The final 1 hands the stream to SDL_image to close, whether or not the decode succeeds. The
    // stream only points at the caller's bytes, which stay alive during the call.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!decoded) return {};
    // RGBA32 names the byte order in memory, R first on any endianness, which is how the texture's
    // pixels are laid out as well.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return {};
    engine::PixelBuffer out(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    // Rows are copied one by one because a surface may pad them: pitch can exceed width * 4, and
    // one bulk copy would then shift each row after the first.
    for (int row = 0; row < rgba->h; ++row)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * std::size_t(rgba->pitch),
                    std::size_t(rgba->w) * 4, &out[std::size_t(row) * std::size_t(rgba->w) * 4]);
    SDL_FreeSurface(rgba);
    return out;
}

// Builds just the start of a PNG, 33 bytes: the signature and an IHDR chunk that claims w x h
// pixels of 8-bit RGBA. No pixel data follows and the chunk's checksum is left at zero, so it
// serves to test what is decided from the claimed size alone.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores its integers high byte first: 9000 is 0x2328 and goes out as 00 00 23 28.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
    // The first five bytes end the IHDR data (depth 8, colour type 6, then compression, filter and
    // interlace at 0); the last four take the checksum's place.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// An asset folder of the test's own, the engine's asset root while it lives.
class ScratchAssets {
public:
    // Remembers the current root before replacing it. The process id in the folder's name keeps
    // test processes that run at the same time out of each other's files.
    explicit ScratchAssets(const std::string& name)
        : saved_(engine::AssetPaths::Root()),
          root_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_);
        engine::AssetPaths::SetRoot(root_);
    }
    // Puts the former root back before the folder is deleted, so the engine is not left pointing
    // at a folder that no longer exists.
    ~ScratchAssets() {
        engine::AssetPaths::SetRoot(saved_);
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path operator/(const std::string& relative) const { return root_ / relative; }

private:
    std::filesystem::path saved_, root_;
};
}  // namespace

using TextureTest = EngineTest;

// PNG is lossless, so the bytes must match exactly. Alpha runs from 255 down to 207 here, which
// would expose a decoder that drops it or multiplies the colours by it.
TEST_F(TextureTest, PngRoundTripIsPixelExact) {
    auto original = Gradient(33, 17);
    auto png = original->EncodePng();
    ASSERT_FALSE(png.empty());
    auto decoded = Texture::Decode(png);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), 33);
    ASSERT_EQ(decoded->Height(), 17);
    EXPECT_EQ(decoded->Pixels(), original->Pixels());
}

TEST_F(TextureTest, PixelsAreAddressedFromTheBottomRow) {
    // Rows are stored top first; y = 0 is the bottom row, as the canvas counts.
    std::vector<std::uint8_t> rgba{1, 1, 1, 10, 2, 2, 2, 20,   // top row
                                   3, 3, 3, 30, 4, 4, 4, 40};  // bottom row
    auto t = Texture::FromRgba(2, 2, rgba);
    ASSERT_TRUE(t);
    // (0, 0) is the left pixel of the second stored row, hence 30; (1, 1) is the right pixel of
    // the first, hence 20.
    EXPECT_EQ(t->Alpha(0, 0), 30);
    EXPECT_EQ(t->Alpha(1, 1), 20);
    EXPECT_EQ(t->Alpha(2, 0), 0) << "outside reads as transparent";
    EXPECT_EQ(t->Alpha(0, -1), 0);
    // Takes the right column, one wide and two high. The block counts from its own bottom row as
    // well, so its y = 0 holds the 40 and y = 1 the 20.
    auto block = t->CopyBlock(1, 0, 1, 2);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetPixel(0, 0), (Color32{4, 4, 4, 40}));
    EXPECT_EQ(block->GetPixel(0, 1), (Color32{2, 2, 2, 20}));
    // Starting at x = 1 with a width of 2 ends at 3 in a picture 2 wide. The result is null, not a
    // block clipped to fit.
    EXPECT_FALSE(t->CopyBlock(1, 1, 2, 1)) << "block reaching outside";
    // 2 x 2 pixels need 16 bytes, so 12 are refused.
    EXPECT_FALSE(Texture::FromRgba(2, 2, std::vector<std::uint8_t>(12))) << "size mismatch";
}

TEST_F(TextureTest, CopiedBlockRoundTripsThroughPng) {
    auto source = Gradient(40, 30);
    auto block = source->CopyBlock(5, 7, 20, 10);
    ASSERT_TRUE(block);
    auto back = Texture::Decode(block->EncodePng());
    ASSERT_TRUE(back);
    // Block pixel (0, 0) must be source pixel (5, 7). An offset counted from the top row would
    // fail here, as 30 rows of source and 10 of block put the two counts apart.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(back->GetPixel(x, y), source->GetPixel(x + 5, y + 7)) << x << "," << y;
}

TEST_F(TextureTest, AGonePicturesBufferServesTheNextOfItsSizeFilledAsAsked) {
    using engine::PixelBufferPool;
    // The pool may still keep buffers from pictures freed earlier, which would upset the byte
    // counts below.
    PixelBufferPool::Clear();
    auto red = Texture::Create(340, 292, {255, 0, 0, 255});
    // Kept only to compare addresses; it is not read through once the picture is gone.
    const std::uint8_t* buffer = red->Pixels().data();
    red.reset();
    EXPECT_EQ(PixelBufferPool::KeptBytes(), std::size_t(340) * 292 * 4);
    // 300 x 331 needs 397,200 bytes, just 80 more than the 397,120 kept. The pool must not hand
    // over a near fit.
    auto other = Texture::Create(300, 331);
    EXPECT_NE(other->Pixels().data(), buffer) << "another size, even of nearly the same bytes";
    auto clear = Texture::Create(340, 292);
    EXPECT_EQ(clear->Pixels().data(), buffer);
    EXPECT_EQ(PixelBufferPool::KeptBytes(), 0u);
    // The fill is written over what the gone picture left.
    EXPECT_TRUE(std::all_of(clear->Pixels().begin(), clear->Pixels().end(), [](std::uint8_t b) { return b == 0; }));
    // Small pictures are the heap's business.
    Texture::Create(64, 64).reset();
    // 64 x 64 is 16,384 bytes; a buffer that small is freed and does not show up in the pool.
    EXPECT_EQ(PixelBufferPool::KeptBytes(), 0u);
}

// A decoded photo, JPEG or PNG, takes the buffer a gone photo of its size left.
TEST_F(TextureTest, DecodedPhotosTakeTheBufferOfAGoneOne) {
    using engine::PixelBufferPool;
    auto photo = Gradient(400, 300);
    for (const auto& bytes : {photo->EncodeJpeg(), photo->EncodePng()}) {
        // The picture decoded in the previous round gives its buffer back when the round ends.
        // Without this, that buffer could be the one taken and the address check would mean
        // nothing.
        PixelBufferPool::Clear();
        auto gone = Texture::CreateUnfilled(400, 300);
        const std::uint8_t* buffer = gone->Pixels().data();
        gone.reset();
        auto decoded = Texture::Decode(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Pixels().data(), buffer);
        // Zero shows that the decode took the kept buffer and left no other of its own behind.
        EXPECT_EQ(PixelBufferPool::KeptBytes(), 0u);
    }
    PixelBufferPool::Clear();
}

TEST_F(TextureTest, KeptBuffersStayWithinTheirBudgetTheOldestGoingFirst) {
    using engine::PixelBufferPool;
    PixelBufferPool::Clear();
    constexpr int kSide = 1024;  // 4 MiB each
    std::vector<std::shared_ptr<Texture>> pictures;
    // Two sizes take turns, 1024 x 1024 and 1024 x 1025, so the pool has to keep to its budget
    // across sizes. The last one, i = 5, is of the taller size.
    for (int i = 0; i < 6; ++i) pictures.push_back(Texture::CreateUnfilled(kSide, kSide + i % 2));
    const std::uint8_t* newest = pictures.back()->Pixels().data();
    pictures.clear();  // the first goes first
    EXPECT_LE(PixelBufferPool::KeptBytes(), PixelBufferPool::kBudgetBytes);
    // The lower bound shows that the pool drops no more than it must: what is left falls short of
    // the budget by at most one of the larger buffers. It relies on the six pictures, 25,178,112
    // bytes together, being enough to come that close, so a much larger budget would need more of
    // them.
    EXPECT_GE(PixelBufferPool::KeptBytes(), PixelBufferPool::kBudgetBytes - std::size_t(kSide) * (kSide + 1) * 4);
    // Of the buffers of this size, the one released last must have survived and be handed out.
    EXPECT_EQ(Texture::CreateUnfilled(kSide, kSide + 1)->Pixels().data(), newest);
    PixelBufferPool::Clear();
    EXPECT_EQ(PixelBufferPool::KeptBytes(), 0u);
}

TEST_F(TextureTest, JpegDecodesToTheSameSize) {
    auto jpeg = Gradient(64, 48)->EncodeJpeg(90);
    auto t = Texture::Decode(jpeg);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 64);
    EXPECT_EQ(t->Height(), 48);
    // JPEG carries no alpha, so the decoder fills in 255, although the gradient has 235 at this
    // pixel.
    EXPECT_EQ(t->Alpha(10, 10), 255);
    // Red at x = 20 was 20 * 7 = 140; the margin of 12 allows for JPEG's loss.
    EXPECT_NEAR(t->GetPixel(20, 0).r, 140, 12);
}

TEST_F(TextureTest, JpegDecodesAsSdlImageDoes) {
    // Odd sizes leave partial blocks at the right and bottom edges, where subsampled chroma is
    // filled in; a grey JPEG has one channel to spread over three.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> jpeg;
    } cases[] = {
        {"the game's own encoder", Gradient(64, 48)->EncodeJpeg(90)},
        {"1x1, 4:2:0", TurboJpeg(1, 1, TJSAMP_420)},
        {"33x17, 4:2:0", TurboJpeg(33, 17, TJSAMP_420)},
        {"17x31, 4:2:2", TurboJpeg(17, 31, TJSAMP_422)},
        {"35x9, 4:4:4", TurboJpeg(35, 9, TJSAMP_444)},
        {"21x13, grey", TurboJpeg(21, 13, TJSAMP_GRAY)},
    };
    for (auto& c : cases) {
        ASSERT_FALSE(c.jpeg.empty()) << c.name;
        auto reference = SdlImageRgba(c.jpeg);
        ASSERT_FALSE(reference.empty()) << c.name;
        auto decoded = Texture::Decode(c.jpeg);
        ASSERT_TRUE(decoded) << c.name;
        // Must hold before the comparison below, which indexes both buffers by the reference's
        // size.
        ASSERT_EQ(decoded->Pixels().size(), reference.size()) << c.name;
        // Two decoders may round differently, so a small difference per channel is accepted.
        EXPECT_LE(LargestDifference(*decoded, reference), 2) << c.name;
        EXPECT_EQ(decoded->Alpha(0, 0), 255) << c.name;
        // (0, 0) is the bottom left pixel and this one the top right, so the two checks touch the
        // bottom and right edges, where partial blocks lie.
        EXPECT_EQ(decoded->Alpha(decoded->Width() - 1, decoded->Height() - 1), 255) << c.name;
    }
}

TEST_F(TextureTest, JpegsDecodeOnTheWorkersAsOnTheMainThread) {
    // Several at once, so that both workers decode, each with its own decoder.
    std::vector<std::vector<std::uint8_t>> jpegs;
    // Widths run from 40 to 45, so a result stored under the wrong index shows up as a mismatch.
    for (int i = 0; i < 6; ++i) jpegs.push_back(Gradient(40 + i, 30)->EncodeJpeg(80));
    // Sized up front and not resized afterwards: the callbacks hold a reference to it and write to
    // their own index, in whatever order they finish.
    std::vector<std::shared_ptr<Texture>> decoded(jpegs.size());
    for (std::size_t i = 0; i < jpegs.size(); ++i)
        Texture::DecodeAsync(jpegs[i], {engine::Owner::Unowned(), [&decoded, i](std::shared_ptr<Texture> t) { decoded[i] = std::move(t); }});
    ASSERT_TRUE(SettleFrames());
    for (std::size_t i = 0; i < jpegs.size(); ++i) {
        ASSERT_TRUE(decoded[i]) << i;
        // JPEG loses detail, yet exact equality is right here, as both sides decode the same
        // bytes.
        EXPECT_EQ(decoded[i]->Pixels(), Texture::Decode(jpegs[i])->Pixels()) << i;
    }
}

TEST_F(TextureTest, BadImagesFailWithOneLogLine) {
    auto png = Gradient(32, 32)->EncodePng();
    auto jpeg = Gradient(32, 32)->EncodeJpeg();
    std::vector<std::uint8_t> corruptPng = png;
    // Leaves the signature and the 33 header bytes alone, as well as the last 12 bytes, the size
    // of the closing IEND chunk. Only what lies between is damaged, so the file still looks like a
    // PNG of a fair size.
    for (std::size_t i = 40; i < corruptPng.size() - 12; ++i) corruptPng[i] ^= 0x5A;
    // Only the side limit can refuse this one: 10 x 9000 pixels are a mere 360,000 bytes.
    std::vector<std::uint8_t> tallPng = PngHeader(10, 9000);
    // Zeros follow the header, with no valid pixel data. The log line expected is still the one
    // about size, so the size has to be judged before the data.
    tallPng.resize(200, 0);
    std::vector<std::uint8_t> bombPng = PngHeader(8000, 8000);  // 244 MiB of pixels, each side allowed
    bombPng.resize(200, 0);
    // Cut halfway through its scan data yet ended properly: the header check passes, the decoder
    // does not.
    const std::uint8_t startOfScan[] = {0xFF, 0xDA};
    auto scan = std::search(jpeg.begin(), jpeg.end(), std::begin(startOfScan), std::end(startOfScan));
    // Keeps all headers and the first half of what follows the start-of-scan marker; the FF D9
    // added next is the end marker a complete JPEG has.
    std::vector<std::uint8_t> cutScanJpeg(jpeg.begin(), scan + (jpeg.end() - scan) / 2);
    cutScanJpeg.insert(cutScanJpeg.end(), {0xFF, 0xD9});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "empty"},
        {"not an image", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "neither PNG nor JPEG"},
        {"corrupt PNG", corruptPng, "corrupt"},
        {"truncated PNG", {png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2)}, "corrupt"},
        {"truncated JPEG", {jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2)}, "truncated"},
        {"JPEG cut inside its scan", cutScanJpeg, "corrupt"},
        {"JPEG without frame", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0, 0, 0xFF, 0xD9}, "frame header"},
        {"side over 8192", tallPng, "too large"},
        {"over 64 MiB", bombPng, "too large"},
    };
    for (auto& c : cases) {
        // A new capture for each case, so the count of one line covers this decode alone.
        engine::LogCapture log;
        EXPECT_FALSE(Texture::Decode(c.bytes)) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        // On a mismatch the message shows what was logged instead; the check for no lines keeps it
        // from indexing an empty list.
        EXPECT_TRUE(log.Contains(c.says)) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}

TEST_F(TextureTest, AsyncDecodeCompletesOnTheMainThreadAsAJob) {
    auto png = Gradient(16, 16)->EncodePng();
    std::shared_ptr<Texture> good;
    bool goodDone = false, badDone = false;
    // Starts out set, so that finding it empty at the end proves the callback delivered null.
    std::shared_ptr<Texture> bad = Texture::Create(1, 1);
    // Opened before the jobs start, so that a failure logged at any point until they settle is
    // caught.
    engine::LogCapture log;
    Texture::DecodeAsync(png, {engine::Owner::Unowned(), [&](std::shared_ptr<Texture> t) {
        good = std::move(t);
        goodDone = true;
    }});
    // A sound header over broken data, so that the worker's decoder itself fails.
    std::vector<std::uint8_t> corrupt = png;
    for (std::size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
    Texture::DecodeAsync(corrupt, {engine::Owner::Unowned(), [&](std::shared_ptr<Texture> t) {
        bad = std::move(t);
        badDone = true;
    }});
    // Counted before a frame has run: both jobs stay in flight until the main thread completes
    // them, even if a worker has finished decoding.
    EXPECT_EQ(engine->Queue().InFlight(), 2);
    EXPECT_FALSE(goodDone) << "completion must wait for the main thread";
    ASSERT_TRUE(SettleFrames());
    // The callback must run for the failed decode too, or a caller waiting for its picture would
    // wait for ever.
    ASSERT_TRUE(goodDone && badDone);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Pixels(), Gradient(16, 16)->Pixels());
    EXPECT_FALSE(bad);
    // One line for the two decodes: the broken picture logs, the good one does not.
    EXPECT_EQ(log.Count("Image not decoded"), 1);
}

TEST_F(TextureTest, SpriteAssetsLoadOnceWithSliceBorders) {
    ScratchAssets root("jigsaw_sprites");
    std::filesystem::create_directories(root / "UI");
    ASSERT_TRUE(Gradient(30, 20)->SavePng((root / "UI" / "panel.png").string()));
    ASSERT_TRUE(Gradient(8, 8)->SavePng((root / "UI" / "icon.png").string()));
    ASSERT_TRUE(Gradient(12, 12)->SavePng((root / "UI" / "frame.png").string()));
    // The asset tool names sprites by their file name.
    std::ofstream(root / "UI" / "slices.json")
        << R"({"panel": {"left": 4, "right": 5, "top": 6, "bottom": 7}, "frame.png": {"left": 3, "right": 3, "top": 2, "bottom": 2}})";

    // Asset paths are relative to the root and leave out the .png.
    auto panel = engine::Sprite::LoadAsset("UI/panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->AssetPath(), "UI/panel");
    EXPECT_EQ(panel->Size(), (engine::Vec2{30, 20}));
    // The border's fields go left, right, top, bottom, the same order as in the JSON above.
    EXPECT_EQ(panel->Border(), (engine::SpriteBorder{4, 5, 6, 7}));
    // Compares pointers: the second load must return the very same sprite, not an equal one.
    EXPECT_EQ(engine::Sprite::LoadAsset("UI/panel"), panel) << "cached by path";
    auto icon = engine::Sprite::LoadAsset("UI/icon");
    ASSERT_TRUE(icon);
    // The icon has no entry in slices.json, so its borders stay at zero.
    EXPECT_FALSE(icon->Border().Any());
    auto frame = engine::Sprite::LoadAsset("UI/frame");
    ASSERT_TRUE(frame);
    // This entry is keyed by "frame.png" and the panel's by plain "panel"; both forms must be
    // found.
    EXPECT_EQ(frame->Border(), (engine::SpriteBorder{3, 3, 2, 2}));
    {
        engine::LogCapture log;
        EXPECT_FALSE(engine::Sprite::LoadAsset("UI/missing"));
        EXPECT_EQ(log.Count("Sprite not found"), 1);
    }
}

TEST_F(TextureTest, PreloadedSpriteAssetsAreDecodedOffTheMainThreadAndCached) {
    ScratchAssets root("jigsaw_preload");
    std::filesystem::create_directories(root / "Board");
    ASSERT_TRUE(Gradient(30, 20)->SavePng((root / "Board" / "shape1.png").string()));
    ASSERT_TRUE(Gradient(10, 10)->SavePng((root / "Board" / "shape0.png").string()));
    ASSERT_TRUE(Gradient(6, 6)->SavePng((root / "Board" / "early.png").string()));
    std::ofstream(root / "Board" / "slices.json") << R"({"shape1": {"left": 2, "right": 2, "top": 1, "bottom": 1}})";
    std::ofstream(root / "Board" / "notes.txt") << "not a picture";

    // The list comes back sorted, though shape1 was written first, and without extensions. The
    // JSON and the text file are left out.
    EXPECT_EQ(engine::Sprite::AssetsIn("Board"), (std::vector<std::string>{"Board/early", "Board/shape0", "Board/shape1"}));
    // Loaded ahead of the preload, so that one of the three listed pictures is cached already and
    // two jobs remain.
    auto early = engine::Sprite::LoadAsset("Board/early");
    engine::Sprite::PreloadAssets(engine::Sprite::AssetsIn("Board"));
    EXPECT_EQ(engine->Queue().InFlight(), 2) << "what is cached already is not decoded again";
    ASSERT_TRUE(SettleFrames());
    // Gone from the disk, the pictures still load: they come from the cache.
    std::filesystem::remove_all(root / "Board");
    auto shape1 = engine::Sprite::LoadAsset("Board/shape1");
    ASSERT_TRUE(shape1);
    EXPECT_EQ(shape1->GetTexture()->Pixels(), Gradient(30, 20)->Pixels());
    // slices.json is gone from the disk by now as well, so the borders must have been read during
    // the preload.
    EXPECT_EQ(shape1->Border(), (engine::SpriteBorder{2, 2, 1, 1}));
    EXPECT_EQ(shape1->AssetPath(), "Board/shape1");
    EXPECT_TRUE(engine::Sprite::LoadAsset("Board/shape0"));
    // The preload must not replace a cached sprite, or those who hold the old one would no longer
    // share it.
    EXPECT_EQ(engine::Sprite::LoadAsset("Board/early"), early);
}

// A folder forgotten is decoded again on its next load; what still shows its sprites keeps them,
// and other folders, its own subfolders among them, stay cached. The cache's bytes go by top folder.
TEST_F(TextureTest, ForgottenSpriteAssetsAreDecodedAgainWhileShownOnesLiveOn) {
    ScratchAssets root("jigsaw_forget");
    for (const char* file : {"Board/a.png", "Board/b.png", "Board/Sub/c.png", "Other/d.png"}) {
        std::filesystem::create_directories((root / file).parent_path());
        ASSERT_TRUE(Gradient(8, 4)->SavePng((root / file).string()));
    }
    auto shown = engine::Sprite::LoadAsset("Board/a");
    // Only the id is kept, not the sprite, so the cache is left as the holder. An id is compared
    // later because a new texture could land at a freed one's address.
    std::uint64_t b = engine::Sprite::LoadAsset("Board/b")->GetTexture()->Id();
    std::uint64_t c = engine::Sprite::LoadAsset("Board/Sub/c")->GetTexture()->Id();
    std::uint64_t d = engine::Sprite::LoadAsset("Other/d")->GetTexture()->Id();
    using Bytes = std::vector<std::pair<std::string, std::size_t>>;
    // Each picture takes 8 * 4 * 4 = 128 bytes. The one in Board/Sub counts towards Board, which
    // makes 384.
    EXPECT_EQ(engine::Sprite::AssetBytesByFolder(), (Bytes{{"Board", 3 * 8 * 4 * 4}, {"Other", 8 * 4 * 4}}));

    engine::Sprite::ForgetAssetsIn("Board");
    // Only Board/Sub/c is left under Board. The sprite in shown is still alive, but it no longer
    // counts as it has left the cache.
    EXPECT_EQ(engine::Sprite::AssetBytesByFolder(), (Bytes{{"Board", 8 * 4 * 4}, {"Other", 8 * 4 * 4}}));
    EXPECT_EQ(shown->GetTexture()->Pixels(), Gradient(8, 4)->Pixels());
    // The cache does not find its way back to the sprite still on show: the load makes a new one,
    // and the two exist side by side.
    EXPECT_NE(engine::Sprite::LoadAsset("Board/a"), shown);
    EXPECT_NE(engine::Sprite::LoadAsset("Board/b")->GetTexture()->Id(), b);
    EXPECT_EQ(engine::Sprite::LoadAsset("Board/Sub/c")->GetTexture()->Id(), c);
    EXPECT_EQ(engine::Sprite::LoadAsset("Other/d")->GetTexture()->Id(), d);
}

namespace {
// Four solid quarters, so that a picture flipped, mirrored or with its channels mixed up shows.
std::shared_ptr<Texture> Quarters(int w, int h) {
    const Color32 colours[] = {{220, 30, 30, 255}, {30, 200, 40, 255}, {40, 50, 210, 255}, {230, 220, 60, 255}};
    auto t = Texture::Create(w, h);
    // Each coordinate is halved into 0 or 1 and the two pick a colour: in 64 x 48, pixel (40, 30)
    // gives 1 * 2 + 1 = 3, the yellow. As y counts from the bottom, colour 0, the red, lies at the
    // bottom left.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, colours[(y * 2 / h) * 2 + x * 2 / w]);
    return t;
}

bool Near(Color32 a, Color32 b, int tolerance) {
    // The channels widen to int before the subtraction, so a difference below zero is handled by
    // abs and does not wrap.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}
}  // namespace

TEST_F(TextureTest, ScaledDecodeFitsTheLongerSideAndKeepsThePicture) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int maxSide, width, height;
    } cases[] = {
        {"JPEG by a decoder scale", Quarters(64, 48)->EncodeJpeg(95), 16, 16, 12},
        {"JPEG between two decoder scales", Quarters(200, 100)->EncodeJpeg(95), 30, 30, 15},
        {"JPEG of odd size", TurboJpeg(33, 17, TJSAMP_420), 8, 8, 4},
        {"tall PNG", Quarters(20, 40)->EncodePng(), 10, 5, 10},
        {"a thin strip keeps a row", Quarters(400, 2)->EncodePng(), 50, 50, 1},
        {"smaller than asked", Quarters(24, 24)->EncodeJpeg(95), 256, 24, 24},
    };
    for (auto& c : cases) {
        // maxSide bounds the longer side and the other follows in proportion: 33 x 17 at 8 gives
        // 17 * 8 / 33 = 4.1, so 4. The strip would come to 2 * 50 / 400 = 0.25 and is held at 1,
        // and a picture already within the bound is not enlarged.
        auto t = Texture::DecodeScaled(c.bytes, c.maxSide);
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t->Width(), c.width) << c.name;
        EXPECT_EQ(t->Height(), c.height) << c.name;
    }
    // Every quarter keeps its colour, read at its centre, whichever way the picture was brought down.
    for (auto bytes : {Quarters(64, 64)->EncodeJpeg(95), Quarters(60, 60)->EncodePng()}) {
        // The full decode is the yardstick, not the colours painted, so JPEG's own loss is not
        // blamed on the scaling.
        auto full = Texture::Decode(bytes);
        auto small = Texture::DecodeScaled(bytes, 8);
        ASSERT_TRUE(full && small);
        for (int q = 0; q < 4; ++q) {
            int x = q % 2, y = q / 2;
            int w = full->Width(), h = full->Height();
            // For q = 3 in the 64 x 64 picture this reads (48, 48), and the 8 x 8 one is read at
            // (6, 6). Both lie well inside the quarter, away from the blended edges.
            Color32 want = full->GetPixel(w / 4 + x * w / 2, h / 4 + y * h / 2);
            Color32 got = small->GetPixel(2 + x * 4, 2 + y * 4);
            EXPECT_TRUE(Near(got, want, 6)) << "quarter " << q << ": " << int(got.r) << "," << int(got.g) << ","
                                            << int(got.b);
        }
    }
}

TEST_F(TextureTest, ScaledDecodeAveragesByAlpha) {
    // A clear red pixel beside an opaque blue one: the average is half-covered blue, not purple.
    auto t = Texture::Create(2, 1);
    t->SetPixel(0, 0, {255, 0, 0, 0});
    t->SetPixel(1, 0, {0, 0, 255, 255});
    // A longer side of 1 forces both pixels into one.
    auto small = Texture::DecodeScaled(t->EncodePng(), 1);
    ASSERT_TRUE(small);
    // Weighted by alpha, red counts for nothing and blue stays at 255, while alpha is the plain
    // average, 127.5 rounded up to 128. Averaging the colours without weights would let the
    // invisible red tint the result.
    EXPECT_EQ(small->GetPixel(0, 0), (Color32{0, 0, 255, 128}));
}

TEST_F(TextureTest, ScaledDecodeOnTheWorkersMatchesTheMainThreadAndFailsAsDecodeDoes) {
    auto jpeg = Quarters(128, 96)->EncodeJpeg(90);
    // bad starts out set, so only a callback that delivers null can empty it.
    std::shared_ptr<Texture> good, bad = Texture::Create(1, 1);
    engine::LogCapture log;
    Texture::DecodeScaledAsync(jpeg, 32, {engine::Owner::Unowned(), [&](std::shared_ptr<Texture> t) {
        good = std::move(t);
    }});
    Texture::DecodeScaledAsync({'n', 'o', 'p', 'e'}, 32, {engine::Owner::Unowned(), [&](std::shared_ptr<Texture> t) {
        bad = std::move(t);
    }}, "thumbs/7");
    ASSERT_TRUE(SettleFrames());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Pixels(), Texture::DecodeScaled(jpeg, 32)->Pixels());
    EXPECT_FALSE(bad);
    // The name given as the last argument must appear in the log line, so that a failed picture
    // can be told from the others.
    EXPECT_EQ(log.Count("Image not decoded: thumbs/7"), 1);
}
