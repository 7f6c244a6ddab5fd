/*
 * Generates the sound effects and the music in memory, decodes the WAV bytes and measures the
 * samples: length, peak, level over time and how the ends behave. The generated effects and the
 * decoded music are each built once, on first use, and then shared, so the tests must treat them
 * as read-only. The effect test runs once for each listed path, while both music tests read the
 * same track.
 */
#include "TestDecoders.h"

#include "sounds/MusicComposer.h"
#include "sounds/SoundEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const std::vector<assetgen::GeneratedFile>& EffectFiles() {
    static const auto files = assetgen::SoundEffects().Generate();
    return files;
}

const DecodedWav& Music() {
    static const DecodedWav music = [] {
        auto files = assetgen::MusicComposer().Generate();
        auto decoded = DecodeWav(files.at(0).bytes);
        return decoded ? *decoded : DecodedWav{};
    }();
    return music;
}

float PeakDecibels(const DecodedWav& wav) {
    float peak = 0;
    for (float s : wav.samples) peak = std::max(peak, std::abs(s));
    // Full scale 1.0 is 0 dB, so the -3 dB target is a peak near 0.708. A silent file gives minus
    // infinity, which fails the comparison with the target.
    return 20 * std::log10(peak);
}

// RMS level over a range of frames, all channels.
float RmsDecibels(const DecodedWav& wav, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t f = from; f < to; ++f) {
        for (int c = 0; c < wav.channels; ++c) sum += double(wav.At(f, c)) * wav.At(f, c);
    }
    // Squares are averaged over frames times channels, so the range must not be empty. The mean is
    // a power, hence 10 rather than 20: a constant 0.1 gives 0.01, or -20 dB. The tiny offset
    // turns pure silence into -200 dB instead of minus infinity.
    double mean = sum / double((to - from) * wav.channels);
    return static_cast<float>(10 * std::log10(mean + 1e-20));
}

// Holds for 44100 Hz only and rounds down: 0.2 ms is 8.82, so 8 frames.
std::size_t Ms(double milliseconds) { return static_cast<std::size_t>(milliseconds * 44.1); }

struct EffectCase {
    const char* path;
    double minSeconds;
    double maxSeconds;
};

class SoundEffectFile : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffectFile, IsShortNormalisedPcmThatStartsAndEndsInSilence) {
    const EffectCase& c = GetParam();
    const auto* file = FindFile(EffectFiles(), c.path);
    ASSERT_NE(file, nullptr) << c.path << " was not generated";
    auto wav = DecodeWav(file->bytes);
    ASSERT_TRUE(wav.has_value()) << c.path << " is not a 16-bit PCM WAV";
    EXPECT_EQ(wav->rate, 44100);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_GE(wav->Seconds(), c.minSeconds);
    EXPECT_LE(wav->Seconds(), c.maxSeconds);

    // Normalised to about -3 dBFS: loud enough, never clipping.
    EXPECT_NEAR(PeakDecibels(*wav), -3.0f, 0.3f);

    // No step at either end, and the sound has died away by itself before the end rather than
    // being cut by the final fade.
    std::size_t n = wav->Frames();
    // 0.002 of full scale is about 65 steps of a 16-bit sample.
    EXPECT_LT(std::abs(wav->At(0, 0)), 0.002f);
    EXPECT_LT(std::abs(wav->At(n - 1, 0)), 0.002f);
    EXPECT_LT(RmsDecibels(*wav, 0, Ms(0.2)), -30.0f) << "attack starts on a step";
    // The last 10 ms are 441 frames.
    EXPECT_LT(RmsDecibels(*wav, n - Ms(10), n), -40.0f) << "still sounding at the end";
}

INSTANTIATE_TEST_SUITE_P(AllEffects, SoundEffectFile,
                         ::testing::Values(EffectCase{"Sounds/Click.wav", 0.05, 0.3}, EffectCase{"Sounds/ClickProp.wav", 0.05, 0.3},
                                           EffectCase{"Sounds/Coin.wav", 0.3, 1.0}, EffectCase{"Sounds/Prop.wav", 0.5, 1.5},
                                           EffectCase{"Sounds/Drag.wav", 0.15, 0.6}, EffectCase{"Sounds/NoDrag.wav", 0.15, 0.6},
                                           EffectCase{"Sounds/Win.wav", 1.0, 2.0}, EffectCase{"Sounds/Fail.wav", 1.2, 1.8}),
                         [](const auto& info) {
                             std::string name = info.param.path;
                             // Test names may hold only letters, digits and underscores, so the
                             // folder (7 characters) and the extension (4) are cut: 16 characters
                             // less 11 leaves "Click".
                             return name.substr(7, name.size() - 11);  // "Sounds/X.wav" -> "X"
                         });

TEST(BackgroundMusic, IsAtLeastHalfAMinuteOfWholeBarsInStereo) {
    const DecodedWav& music = Music();
    // Stops the test here because a failed decode leaves zero channels, and Frames() divides by
    // that count.
    ASSERT_EQ(music.channels, 2);
    EXPECT_EQ(music.rate, 44100);
    EXPECT_GE(music.Seconds(), 30.0);
    EXPECT_EQ(music.Frames() % (assetgen::MusicComposer::FramesPerBeat() * assetgen::MusicComposer::kBeatsPerBar), 0u)
        << "a loop that is not whole bars drifts off the beat on every repeat";
    EXPECT_NEAR(PeakDecibels(music), -3.0f, 0.3f);
    // Music throughout, not a short phrase padded with silence: every four-second window plays.
    for (std::size_t from = 0; from + Ms(4000) <= music.Frames(); from += Ms(4000)) {
        // Windows do not overlap, and a remainder under four seconds is not measured: 30 seconds
        // give seven windows and leave two seconds out.
        EXPECT_GT(RmsDecibels(music, from, from + Ms(4000)), -30.0f) << "quiet from " << from / 44100.0 << " s";
    }
}

TEST(BackgroundMusic, LoopSeamHasNoJumpInLevelOrSlope) {
    const DecodedWav& music = Music();
    // Guards the unsigned subtractions and the neighbouring frames read below.
    ASSERT_GT(music.Frames(), 4u);
    std::size_t last = music.Frames() - 1;
    for (int c = 0; c < music.channels; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        float first = music.At(0, c), end = music.At(last, c);
        EXPECT_LT(std::abs(first), 0.002f);
        EXPECT_LT(std::abs(end), 0.002f);
        EXPECT_LT(std::abs(first - end), 0.002f);
        // One step after the start is compared with the step into the end, since equal levels
        // could still meet at a kink.
        float slopeIn = music.At(1, c) - first;
        float slopeOut = end - music.At(last - 1, c);
        EXPECT_LT(std::abs(slopeIn - slopeOut), 0.001f);
    }
    // Playing the seam, the signal moves no faster than the music does anywhere: no click.
    float largestStep = 0;
    for (std::size_t f = 1; f < music.Frames(); ++f) largestStep = std::max(largestStep, std::abs(music.At(f, 0) - music.At(f - 1, 0)));
    float seamStep = 0;
    for (std::size_t k = 0; k < 64; ++k) {
        // The modulo wraps past the end. With 1000 frames, a runs from 967 to 999 and then from 0
        // to 30; at k = 32 the pair is 999 and 0, the seam itself.
        std::size_t a = (last - 32 + k) % music.Frames(), b = (a + 1) % music.Frames();
        seamStep = std::max(seamStep, std::abs(music.At(b, 0) - music.At(a, 0)));
    }
    EXPECT_LT(seamStep, largestStep * 0.25f);
}

}  // namespace
