/*
 * Keeps pictures in memory as tightly packed RGBA bytes, and reads and writes them as PNG and
 * JPEG. Encoded bytes have their header checked, then go to TurboJPEG or to SDL_image, are shrunk
 * if a longest side was given, and end in FromRgba. The asynchronous calls run the same steps on
 * the engine's workers and pass the result on through its queue, and only there is a failure
 * logged. Pixel buffers are mostly taken from a pool, and the destructor gives them back. Each
 * texture has its own id, and SetPixel raises its version so that results cached from the pixels
 * can be told apart.
 */
#include "engine/gfx/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/PixelBufferPool.h"
#include "engine/gfx/SdlHandles.h"

namespace engine {

namespace {
// Atomic because decoding on worker threads constructs textures too.
std::atomic<std::uint64_t> nextId{1};

// Decodes and encodes can get here from several threads at once, so the codecs are set up under a
// once flag.
void InitImageCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
}

// A null texture means failure. The reason travels with it so that the caller can log it rather
// than the thread that decoded.
struct DecodeResult {
    std::shared_ptr<Texture> texture;
    std::string error;
};

// Rows top to bottom, 4 bytes a pixel. PNGs arrive as RGBA or, without alpha, as RGB; those are
// copied by hand, since SDL's general conversion costs more than the decode itself.
PixelBuffer ToRgba(SDL_Surface& s) {
    std::size_t w = std::size_t(s.w), h = std::size_t(s.h);
    const auto* base = static_cast<const std::uint8_t*>(s.pixels);
    if (s.format->format == SDL_PIXELFORMAT_RGB24) {
        PixelBuffer out = PixelBufferPool::Take(w * h * 4);
        for (std::size_t row = 0; row < h; ++row) {
            // Source rows are stepped by the pitch, which may include padding; the output has
            // none.
            const std::uint8_t* in = base + row * std::size_t(s.pitch);
            std::uint8_t* o = &out[row * w * 4];
            for (std::size_t x = 0; x < w; ++x, in += 3, o += 4) {
                o[0] = in[0];
                o[1] = in[1];
                o[2] = in[2];
                o[3] = 255;
            }
        }
        return out;
    }
    SurfacePtr converted;
    const SDL_Surface* rgba = &s;
    if (s.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(&s, SDL_PIXELFORMAT_RGBA32, 0));
        // An empty buffer is the failure signal that DecodeBytes looks for.
        if (!converted) return {};
        rgba = converted.get();
    }
    PixelBuffer out = PixelBufferPool::Take(w * h * 4);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (std::size_t row = 0; row < h; ++row) std::memcpy(&out[row * w * 4], rows + row * std::size_t(rgba->pitch), w * 4);
    return out;
}

struct DecompressorDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// A TurboJPEG decompressor serves one thread at a time; each worker keeps its own.
tjhandle ThreadDecompressor() {
    // The handle is destroyed when its thread ends. It is null when the decompressor could not be
    // created, which DecodeJpeg checks.
    thread_local std::unique_ptr<void, DecompressorDeleter> handle(tjInitDecompress());
    return handle.get();
}

struct Size {
    int width = 0, height = 0;
};

// The size of a picture whose longer side is brought down to maxSide (0: no limit), aspect kept.
Size FitSize(int width, int height, int maxSide) {
    int longer = std::max(width, height);
    if (maxSide <= 0 || longer <= maxSide) return {width, height};
    auto scale = [&](int side) {
        // Rounds to the nearest pixel, with the product in 64 bits so that it cannot overflow. The
        // floor of 1 keeps thin pictures alive: 2000 by 1 brought down to 500 would otherwise get
        // a height of 0.
        return std::max(1, int((std::int64_t(side) * maxSide + longer / 2) / longer));
    };
    return {scale(width), scale(height)};
}

// Each target pixel is the average of the block of source pixels it covers, weighted by alpha so
// that transparent pixels lend no colour to an edge.
PixelBuffer BoxDownscale(const PixelBuffer& in, Size from, Size to) {
    PixelBuffer out(std::size_t(to.width) * std::size_t(to.height) * 4);
    // A block ends where the next one starts, so shrinking neither skips a source pixel nor counts
    // one twice. Going from 5 to 2 gives starts 0 and 2 and the end 5, that is, blocks of 2 and 3
    // pixels.
    auto blockStart = [](int i, int fromSide, int toSide) { return int(std::int64_t(i) * fromSide / toSide); };
    for (int y = 0; y < to.height; ++y) {
        int y0 = blockStart(y, from.height, to.height);
        // At least one source row is taken, as is one column below, so the pixel count divided by
        // later is never zero.
        int y1 = std::max(y0 + 1, blockStart(y + 1, from.height, to.height));
        for (int x = 0; x < to.width; ++x) {
            int x0 = blockStart(x, from.width, to.width);
            int x1 = std::max(x0 + 1, blockStart(x + 1, from.width, to.width));
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* p = &in[(std::size_t(sy) * std::size_t(from.width) + std::size_t(x0)) * 4];
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    r += std::uint64_t(p[0]) * p[3];
                    g += std::uint64_t(p[1]) * p[3];
                    b += std::uint64_t(p[2]) * p[3];
                    a += p[3];
                }
            }
            std::uint8_t* o = &out[(std::size_t(y) * std::size_t(to.width) + std::size_t(x)) * 4];
            std::uint64_t count = std::uint64_t(y1 - y0) * std::uint64_t(x1 - x0);
            // Colour is divided by the summed alpha, alpha by the number of pixels, both rounded
            // to nearest. An opaque pixel with red 200 beside a fully transparent one gives red
            // 200 and alpha 128, not a darkened red. A block with no alpha at all becomes zero
            // throughout.
            o[0] = a ? std::uint8_t((r + a / 2) / a) : 0;
            o[1] = a ? std::uint8_t((g + a / 2) / a) : 0;
            o[2] = a ? std::uint8_t((b + a / 2) / a) : 0;
            o[3] = std::uint8_t((a + count / 2) / count);
        }
    }
    return out;
}

// A decoded picture brought down to maxSide, unless it already fits.
DecodeResult FitDecoded(int width, int height, PixelBuffer pixels, int maxSide) {
    Size to = FitSize(width, height, maxSide);
    if (to.width != width || to.height != height) pixels = BoxDownscale(pixels, {width, height}, to);
    return {Texture::FromRgba(to.width, to.height, std::move(pixels)), {}};
}

// The smallest of the decoder's own scales that still covers the wanted size, so that the box
// pass after it only has a little left to do.
Size JpegDecodeSize(int width, int height, Size wanted) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    // Starts at full size, which stays the answer when no smaller scale covers the wanted size.
    Size best{width, height};
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        // Scales that enlarge are of no use here.
        if (f.num > f.denom) continue;
        Size scaled{TJSCALED(width, f), TJSCALED(height, f)};
        // For a 4000 by 3000 picture wanted at 1024 by 768, the scale 1/4 gives 1000 by 750 and
        // falls short, so 3/8 with 1500 by 1125 is chosen. FitDecoded then does the remaining
        // step.
        if (scaled.width >= wanted.width && scaled.height >= wanted.height && scaled.width < best.width) best = scaled;
    }
    return best;
}

// Straight into the texture's own buffer: the decoder writes every byte, alpha included. A
// warning (scan data cut short or damaged) fails the decode rather than showing a grey smear.
DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes, const ImageHeader& header, int maxSide) {
    tjhandle tj = ThreadDecompressor();
    if (!tj) return {nullptr, "the JPEG decoder could not start"};
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &width, &height, &subsampling, &colourspace) != 0)
        return {nullptr, std::string("image data is corrupt (") + tjGetErrorStr2(tj) + ")"};
    // The header reader and the decoder have to agree on the size before a buffer is taken for it.
    if (width != header.width || height != header.height) return {nullptr, "image size does not match its header"};
    Size decoded = JpegDecodeSize(width, height, FitSize(width, height, maxSide));
    // A photo's buffer is one a gone photo leaves, where there is one: a fresh one is faulted in page
    // by page, which costs more than half the decode itself.
    PixelBuffer pixels = PixelBufferPool::Take(std::size_t(decoded.width) * std::size_t(decoded.height) * 4);
    // The pitch is exactly four bytes a pixel, since FromRgba accepts only a buffer without gaps
    // between rows.
    if (tjDecompress2(tj, bytes.data(), bytes.size(), pixels.data(), decoded.width, decoded.width * 4, decoded.height,
                      TJPF_RGBA, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
        return {nullptr, std::string("image data is corrupt (") + tjGetErrorStr2(tj) + ")"};
    // The limit is applied again to the size that was decoded, which may still be above it.
    return FitDecoded(decoded.width, decoded.height, std::move(pixels), maxSide);
}

// Safe on any thread: touches no engine state and logs nothing. maxSide 0 keeps the full size.
DecodeResult DecodeBytes(std::span<const std::uint8_t> bytes, int maxSide = 0) {
    ImageHeader header = ImageHeader::Read(bytes);
    if (!header.Ok()) return {nullptr, header.error};
    if (header.format == ImageHeader::Format::Jpeg) return DecodeJpeg(bytes, header, maxSide);
    InitImageCodecs();
    // The stream reads the caller's bytes in place, so they must stay alive until the decode is
    // over.
    RwPtr rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!rw) return {nullptr, SDL_GetError()};
    SurfacePtr decoded(IMG_LoadPNG_RW(rw.get()));
    if (!decoded) return {nullptr, std::string("image data is corrupt (") + IMG_GetError() + ")"};
    if (decoded->w != header.width || decoded->h != header.height) return {nullptr, "image size does not match its header"};
    PixelBuffer pixels = ToRgba(*decoded);
    // The picture has at least one pixel by now, so an empty buffer can only mean that the
    // conversion failed.
    if (pixels.empty()) return {nullptr, SDL_GetError()};
    return FitDecoded(decoded->w, decoded->h, std::move(pixels), maxSide);
}

// The stream functions below let SDL_image write into a growing vector. EncodePixels puts that
// vector's address in data1, and each of them finds it there.
Sint64 VectorSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size()); }
// Writes only append, so the only position a seek can report is the end.
Sint64 VectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Sint64 size = VectorSize(rw);
    // With 100 bytes written, asking for the current position or the end gives 100, and so does
    // seeking to 100 from the start. Seeking to 40 fails.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
    if (whence == RW_SEEK_SET && offset == size) return size;
    return -1;
}
std::size_t VectorRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
std::size_t VectorWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // SDL passes an item size and an item count, and expects the number of items back, not of
    // bytes.
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
int VectorClose(SDL_RWops* rw) {
    // Only the stream is freed; the vector belongs to EncodePixels, which still has to return it.
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

Texture::Texture(Token, int width, int height, PixelBuffer rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(nextId.fetch_add(1)) {}

// The buffer goes back to the pool, where a later texture can take it instead of allocating.
Texture::~Texture() { PixelBufferPool::Give(std::move(rgba_)); }

// Nothing here writes the pixels, so the caller has to fill them before the texture is read.
std::shared_ptr<Texture> Texture::CreateUnfilled(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    PixelBuffer rgba = PixelBufferPool::Take(std::size_t(width) * std::size_t(height) * 4);
    return std::make_shared<Texture>(Token{}, width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
    if (width <= 0 || height <= 0) return nullptr;
    PixelBuffer rgba = PixelBufferPool::Take(std::size_t(width) * std::size_t(height) * 4);
    if (fill.r == fill.g && fill.g == fill.b && fill.b == fill.a) {
        std::memset(rgba.data(), fill.r, rgba.size());  // clear or white: one byte throughout
    } else {
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = fill.r;
            rgba[i + 1] = fill.g;
            rgba[i + 2] = fill.b;
            rgba[i + 3] = fill.a;
        }
    }
    return std::make_shared<Texture>(Token{}, width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, PixelBuffer rgba) {
    // The one check on size and buffer for finished pixels: exactly width times height times 4
    // bytes, or no texture.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return nullptr;
    return std::make_shared<Texture>(Token{}, width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return FromRgba(width, height, PixelBuffer(rgba.begin(), rgba.end()));
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes) {
    DecodeResult r = DecodeBytes(bytes);
    if (!r.texture) Log::Warning("Image not decoded: " + r.error);
    return r.texture;
}

namespace {
void DecodeOnWorkers(std::vector<std::uint8_t> bytes, int maxSide, Callback<std::shared_ptr<Texture>> done,
                     std::string source) {
    Engine& engine = Engine::Current();
    // The bytes sit behind a shared pointer so that copying the job does not copy the picture, and
    // they live as long as the job does.
    auto data = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    engine.Workers().RunThen<DecodeResult>(
        engine.Queue(), [data, maxSide] { return DecodeBytes(*data, maxSide); },
        [done = std::move(done), source = std::move(source)](DecodeResult r) {
            if (!r.texture) Log::Warning("Image not decoded: " + (source.empty() ? r.error : source + ": " + r.error));
            // The callback runs after a failure too, with null.
            done(std::move(r.texture));
        });
}
}  // namespace

void Texture::DecodeAsync(std::vector<std::uint8_t> bytes, Callback<std::shared_ptr<Texture>> done, std::string source) {
    DecodeOnWorkers(std::move(bytes), 0, std::move(done), std::move(source));
}

std::shared_ptr<Texture> Texture::DecodeScaled(std::span<const std::uint8_t> bytes, int maxSide) {
    // DecodeBytes takes 0 to mean no limit, so a limit of 0 or less is raised to 1 here to keep it
    // a limit.
    DecodeResult r = DecodeBytes(bytes, std::max(1, maxSide));
    if (!r.texture) Log::Warning("Image not decoded: " + r.error);
    return r.texture;
}

void Texture::DecodeScaledAsync(std::vector<std::uint8_t> bytes, int maxSide, Callback<std::shared_ptr<Texture>> done,
                                std::string source) {
    DecodeOnWorkers(std::move(bytes), std::max(1, maxSide), std::move(done), std::move(source));
}

namespace {
DecodeResult ReadAndDecode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, "file not found"};
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeBytes(bytes);
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    DecodeResult r = ReadAndDecode(path);
    if (!r.texture) Log::Warning("Image not decoded: " + path + ": " + r.error);
    return r.texture;
}

void Texture::LoadFileAsync(std::string path, Callback<std::shared_ptr<Texture>> done) {
    Engine& engine = Engine::Current();
    // Reading the file is part of the job, so the calling thread does not wait for the disk
    // either. Both closures hold their own copy of the path, the second for its log message.
    engine.Workers().RunThen<DecodeResult>(
        engine.Queue(), [path] { return ReadAndDecode(path); },
        [path, done = std::move(done)](DecodeResult r) {
            if (!r.texture) Log::Warning("Image not decoded: " + path + ": " + r.error);
            done(std::move(r.texture));
        });
}

Color32 Texture::GetPixel(int x, int y) const {
    // Coordinates outside the picture give a default colour here and are ignored in SetPixel, so
    // callers may run over the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &rgba_[Offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &rgba_[Offset(x, y)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    // TexelAreas keys its results by this number, so a write that left it alone would keep serving
    // rectangles worked out from the old pixels.
    ++version_;
}

// Blends the four pixels around a point given in pixel units, and returns straight colour, not
// premultiplied, with channels from 0 to 1.
Color Texture::Sample(float x, float y) const {
    constexpr float kByte = 1.0f / 255;
    // Pixel centres lie at halves: x 2.5 gives exactly pixel 2, and x 3 mixes pixels 2 and 3
    // equally. Clamping repeats the border pixels beyond the outermost centres.
    float fx = std::clamp(x - 0.5f, 0.0f, float(width_ - 1));
    float fy = std::clamp(y - 0.5f, 0.0f, float(height_ - 1));
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    // On the last column or row the neighbour is the pixel itself, so nothing past the edge is
    // read.
    int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    float tx = fx - float(x0), ty = fy - float(y0);
    // Blend premultiplied, so transparent neighbours do not bleed their colour into an edge. The
    // bytes are summed weighted and scaled once at the end.
    float acc[4] = {0, 0, 0, 0};
    auto add = [&](int px, int py, float w) {
        const std::uint8_t* p = &rgba_[Offset(px, py)];
        float a = float(p[3]) * w;
        acc[0] += float(p[0]) * a;
        acc[1] += float(p[1]) * a;
        acc[2] += float(p[2]) * a;
        acc[3] += a;
    };
    // The four weights add up to 1.
    add(x0, y0, (1 - tx) * (1 - ty));
    add(x1, y0, tx * (1 - ty));
    add(x0, y1, (1 - tx) * ty);
    add(x1, y1, tx * ty);
    // Without any alpha there is no colour to recover, and the division below would be by zero.
    if (acc[3] <= 0) return Color::Clear();
    // Dividing by the summed alpha undoes the premultiplying, and kByte brings bytes to the range
    // 0 to 1. Opaque full red mixed equally with a transparent pixel sums to 255 * 127.5 and
    // 127.5, which gives red 1 and alpha 0.5.
    float toColour = kByte / acc[3];
    return {acc[0] * toColour, acc[1] * toColour, acc[2] * toColour, acc[3] * kByte};
}

std::shared_ptr<Texture> Texture::CopyBlock(int x, int y, int width, int height) const {
    // A block that sticks out is refused rather than clipped, so a copy always has the size asked
    // for.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_) return nullptr;
    PixelBuffer out = PixelBufferPool::Take(std::size_t(width) * std::size_t(height) * 4);
    // Row r from the top of the block is row (y + height - 1 - r) counted from the bottom.
    for (int r = 0; r < height; ++r)
        std::memcpy(&out[std::size_t(r) * std::size_t(width) * 4], &rgba_[Offset(x, y + height - 1 - r)], std::size_t(width) * 4);
    return FromRgba(width, height, std::move(out));
}

std::vector<std::uint8_t> Texture::EncodePng() const { return Encode(false, 0); }

std::vector<std::uint8_t> Texture::EncodeJpeg(int quality) const { return Encode(true, quality); }

namespace {
// No bytes when the encoder failed, and then why.
struct EncodeResult {
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// Safe on any thread: touches no engine state and logs nothing.
EncodeResult EncodePixels(const Texture& texture, bool jpeg, int quality) {
    EncodeResult out;
    // The surface borrows the texture's pixels instead of copying them, which is why the const is
    // cast away. The texture has to outlive it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.Pixels().data()),
                                                          texture.Width(), texture.Height(), 32, texture.Width() * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    SDL_RWops* rw = surface ? SDL_AllocRW() : nullptr;
    if (!rw) return {{}, SDL_GetError()};
    rw->size = VectorSize;
    rw->seek = VectorSeek;
    rw->read = VectorRead;
    rw->write = VectorWrite;
    rw->close = VectorClose;
    rw->hidden.unknown.data1 = &out.bytes;
    InitImageCodecs();
    // The 1 tells SDL_image to close the stream when it is done, which ends in VectorClose, so the
    // stream is not freed here.
    int failed = jpeg ? IMG_SaveJPG_RW(surface.get(), rw, 1, quality) : IMG_SavePNG_RW(surface.get(), rw, 1);
    if (failed != 0) return {{}, IMG_GetError()};
    return out;
}
}  // namespace

std::vector<std::uint8_t> Texture::Encode(bool jpeg, int quality) const {
    EncodeResult r = EncodePixels(*this, jpeg, quality);
    if (r.bytes.empty()) Log::Warning("Image not encoded: " + r.error);
    // A member of a local is not moved on return by itself; without the move the whole vector
    // would be copied.
    return std::move(r.bytes);
}

// The job shares the texture rather than copying its pixels, so they must not be changed until it
// has finished.
void Texture::EncodeJpegAsync(std::shared_ptr<const Texture> texture, int quality,
                              Callback<std::vector<std::uint8_t>> done) {
    Engine& engine = Engine::Current();
    engine.Workers().RunThen<EncodeResult>(
        engine.Queue(),
        [texture = std::move(texture), quality]() mutable {
            // Let go of the texture before the answer is posted, so that nothing holds it once the
            // job has ended.
            EncodeResult r = EncodePixels(*texture, true, quality);
            texture.reset();
            return r;
        },
        [done = std::move(done)](EncodeResult r) {
            if (r.bytes.empty()) Log::Warning("Image not encoded: " + r.error);
            done(std::move(r.bytes));
        });
}

bool Texture::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> png = EncodePng();
    // Leaving before the file is opened keeps an existing one intact when the encoding failed.
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // This catches a failed open as well, since writing to a stream that is not open sets its
    // error state.
    if (!out) {
        Log::Warning("PNG not written: " + path);
        return false;
    }
    return true;
}

}  // namespace engine
