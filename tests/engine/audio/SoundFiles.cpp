/*
 * Builds small mono sound files with no audio assets needed: WAV by laying out the header and
 * samples by hand, Ogg by running the Vorbis encoder. Both take their samples from the same tone
 * function and cut the length to whole frames, so a test can compare formats by length alone.
 * Missing parent folders are created first.
 */
#include "SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Lowest byte first: 0x1234 in 2 bytes becomes 34 12. Higher bytes are dropped, and bytes may be
// at most 4.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A quarter of full scale; at 22050 frames a second, 0.06 radians a frame is about 210 Hz.
float Tone(std::uint32_t frame) { return 0.25f * std::sin(static_cast<float>(frame) * 0.06f); }

}  // namespace

void WriteWav(const std::filesystem::path& file, double seconds, int rate) {
    std::filesystem::create_directories(file.parent_path());
    // A partial frame is cut off: 0.05 s at 22050 gives 1102 frames, not 1102.5.
    auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string wav = "RIFF";
    // The size of all that follows this field: 36 bytes of header and 2 bytes for each frame.
    PutLittleEndian(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame and bits per sample.
    PutLittleEndian(wav, static_cast<std::uint32_t>(rate * 2), 4);
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, frames * 2, 4);
    // Going through a signed 16-bit value first keeps the two's complement bits of negative
    // samples.
    for (std::uint32_t i = 0; i < frames; ++i)
        PutLittleEndian(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(32767 * Tone(i))), 2);
    std::ofstream(file, std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
}

void WriteOgg(const std::filesystem::path& file, double seconds, int rate) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto write = [&out](const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    // A Vorbis stream has to begin with these three packets. The flush after them ends the page,
    // so audio starts on a fresh one.
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) write(page);

    // Takes every block the encoder has ready and writes each page that fills up; an unfinished
    // page stays in the stream.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) write(page);
            }
        }
    };
    auto frames = static_cast<std::uint32_t>(seconds * rate);
    float** pcm = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
    for (std::uint32_t i = 0; i < frames; ++i) pcm[0][i] = Tone(i);
    vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
    drain();
    // Zero samples tell the encoder that the input is over, which releases its last blocks.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) write(page);

    // Released in reverse order of setup, since the encoder state still refers to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}
