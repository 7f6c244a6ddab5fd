/*
 * Compresses an image to JPEG bytes in memory. The pixels are first packed to 8 bits, then fed to
 * libjpeg row by row. libjpeg reports fatal errors through a callback that must not return, so the
 * callback jumps back into the encoding function, which returns false; the caller then turns the
 * saved message into an exception.
 */
#include "pack/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

namespace jigsaw::content {

namespace {

// The manager must stay the first member: libjpeg hands back a pointer to it, which the callback
// casts to the whole struct.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// The memory destination allocates its output with malloc, so it has to be released with free, not
// delete.
struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};

// Plain C data only between setjmp and longjmp: no destructors may be skipped.
bool EncodeRows(const std::uint8_t* rgb, int width, int height, int quality, unsigned char** out, unsigned long* size, ErrorTrap& trap) {
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = OnJpegError;
    // Returns 0 when first called and 1 when the error callback jumps here. It must be set before
    // the first libjpeg call that can fail.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Huffman optimisation would save about 1% in size for half again the encoding time.
    info.optimize_coding = FALSE;
    jpeg_start_compress(&info, TRUE);
    // Writing a row advances next_scanline, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, though the compressor only reads the input.
        auto* row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(width) * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the last bytes and stores the final buffer and size; destroying the
    // compressor leaves that buffer to the caller.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::string JpegWriter::Encode(const Image& image, int quality) {
    const std::vector<std::uint8_t> rgb = image.ToRgb8();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Lives in this frame, not in the encoder's, so the message can still be read after the
    // encoder has returned.
    ErrorTrap trap{};
    const bool ok = EncodeRows(rgb.data(), image.Width(), image.Height(), quality, &buffer, &size, trap);
    const std::unique_ptr<unsigned char, FreeDeleter> owned(buffer);
    if (!ok) {
        throw std::runtime_error(std::string("JPEG encoding failed: ") + trap.message);
    }
    return std::string(reinterpret_cast<const char*>(buffer), size);
}

}  // namespace jigsaw::content
