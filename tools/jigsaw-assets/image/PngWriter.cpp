#include "image/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace assetgen {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Owns libpng's write state; png_destroy_write_struct also frees the info block.
class PngWriteState {
public:
    PngWriteState() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png_ == nullptr) throw std::runtime_error("png encode failed: out of memory");
        info_ = png_create_info_struct(png_);
        if (info_ == nullptr) {
            png_destroy_write_struct(&png_, nullptr);
            throw std::runtime_error("png encode failed: out of memory");
        }
    }
    ~PngWriteState() { png_destroy_write_struct(&png_, &info_); }
    PngWriteState(const PngWriteState&) = delete;
    PngWriteState& operator=(const PngWriteState&) = delete;

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("png encode: pixel buffer does not match the size");
    }
    std::vector<std::uint8_t> out;
    PngWriteState state;
    // libpng reports errors by longjmp; only its own C frames lie between here and there, so no
    // C++ destructor is skipped.
    if (setjmp(png_jmpbuf(state.Png()))) throw std::runtime_error("png encode failed");
    png_set_write_fn(state.Png(), &out, AppendBytes, FlushNothing);
    png_set_IHDR(state.Png(), state.Info(), static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 6 packs within a tenth of level 9's size in a fraction of its time.
    png_set_compression_level(state.Png(), 6);
    png_write_info(state.Png(), state.Info());
    for (int y = 0; y < height; ++y) {
        // libpng's row pointer is non-const for historical reasons; it only reads the row.
        auto* row = const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * width * 4);
        png_write_row(state.Png(), row);
    }
    png_write_end(state.Png(), nullptr);
    return out;
}

}  // namespace assetgen
