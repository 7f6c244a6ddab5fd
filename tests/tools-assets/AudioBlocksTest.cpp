/*
 * Feeds small synthetic signals with results that can be worked out by hand through the audio
 * building blocks: buffer, envelope, instrument, reverb and WAV encoder. Samples are addressed by
 * frame, then channel, and 44100 frames make one second.
 */
#include "TestDecoders.h"

#include "audio/AudioBuffer.h"
#include "audio/Envelope.h"
#include "audio/Instrument.h"
#include "audio/Reverb.h"
#include "audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using assetgen::AudioBuffer;

TEST(AudioBuffer, LoopingBufferWrapsWritesPastItsEndAndOneShotDropsThem) {
    AudioBuffer loop(1, 100, true);
    // In a loop of 100 frames, 103 wraps to 3 and -1 to 99.
    loop.Add(103, 0, 0.5f);
    loop.Add(-1, 0, 0.25f);
    EXPECT_FLOAT_EQ(loop.At(3, 0), 0.5f);
    EXPECT_FLOAT_EQ(loop.At(99, 0), 0.25f);

    AudioBuffer once(1, 100);
    once.Add(103, 0, 0.5f);
    once.Add(-1, 0, 0.25f);
    EXPECT_EQ(once.Peak(), 0.0f);
}

TEST(Envelope, RisesFromSilenceAndReleasesBackToSilenceWithoutSteps) {
    const assetgen::Envelope envelope(0.01f, 0.5f, 0.2f, 0.1f);
    const float held = 0.3f;
    EXPECT_EQ(envelope.Level(0, held), 0.0f);
    EXPECT_NEAR(envelope.Level(0.01f, held), 1.0f, 0.02f);
    // The release takes 0.1 s, so the level must be exactly zero 0.4 s in.
    EXPECT_EQ(envelope.Level(held + 0.1f, held), 0.0f);
    // Sampled at audio rate, no two neighbours differ by more than a smooth curve allows.
    float previous = 0, largestStep = 0;
    for (int i = 1; i < 44100 / 2; ++i) {
        float level = envelope.Level(i / 44100.0f, held);
        largestStep = std::max(largestStep, std::abs(level - previous));
        previous = level;
    }
    // A straight 0.01 s rise spans 441 samples, about 0.0023 a step; the limit leaves a curve room
    // to be about twice as steep.
    EXPECT_LT(largestStep, 0.005f);
}

TEST(Instrument, PlaysTheRequestedPitch) {
    AudioBuffer buffer(1, 44100);
    assetgen::Timbre sine{{{1, 1, 0}}, assetgen::Envelope(0.01f, 0, 1, 0.01f)};
    assetgen::Instrument(sine).Play(buffer, {.start = 0, .duration = 0.9f, .frequency = 441});
    // Count upward zero crossings over the steady half second from 0.2 s: 441 Hz gives 220.
    int crossings = 0;
    // Frames 8820 to 30869 lie well inside the 0.9 s note, clear of its attack and release.
    for (std::size_t i = 8820; i < 8820 + 22050; ++i) {
        if (buffer.At(i - 1, 0) < 0 && buffer.At(i, 0) >= 0) ++crossings;
    }
    EXPECT_NEAR(crossings, 220, 1);
    EXPECT_NEAR(buffer.Peak(), 1.0f, 0.01f);
}

TEST(Reverb, LoopedRoomCarriesTheTailOfTheEndIntoTheStart) {
    auto impulseNearEnd = [] {
        AudioBuffer buffer(1, 44100, true);
        // Only 100 frames, about 2 ms, remain after the impulse, so later echoes must either wrap
        // or be lost.
        buffer.At(44100 - 100, 0) = 1;
        return buffer;
    };
    auto energyOfFirstTenth = [](const AudioBuffer& b) {
        double sum = 0;
        for (std::size_t i = 0; i < 4410; ++i) sum += b.At(i, 0) * b.At(i, 0);
        return sum;
    };
    AudioBuffer looped = impulseNearEnd();
    assetgen::Reverb(0.8f, 0.3f, 0.5f).ProcessLoop(looped);
    // This buffer loops too, so silence at its start shows that Process itself does not wrap the
    // tail.
    AudioBuffer once = impulseNearEnd();
    assetgen::Reverb(0.8f, 0.3f, 0.5f).Process(once);
    EXPECT_GT(energyOfFirstTenth(looped), 1e-4);
    EXPECT_EQ(energyOfFirstTenth(once), 0.0);
    EXPECT_NEAR(looped.At(44100 - 100, 0), 1.0f, 1e-3) << "the dry signal must pass unchanged";
}

TEST(WavWriter, ClampsOverloadInsteadOfWrappingAround) {
    AudioBuffer buffer(2, 3);
    buffer.At(0, 0) = 1.5f;
    buffer.At(0, 1) = -1.5f;
    buffer.At(1, 0) = 0.5f;
    buffer.At(2, 1) = -0.25f;
    auto wav = DecodeWav(assetgen::WavWriter::Encode(buffer));
    ASSERT_TRUE(wav.has_value());
    ASSERT_EQ(wav->channels, 2);
    ASSERT_EQ(wav->Frames(), 3u);
    // The tolerance allows for rounding to integer samples.
    EXPECT_NEAR(wav->At(0, 0), 1.0f, 1e-4);
    EXPECT_NEAR(wav->At(0, 1), -1.0f, 1e-4);
    EXPECT_NEAR(wav->At(1, 0), 0.5f, 1e-4);
    EXPECT_NEAR(wav->At(2, 1), -0.25f, 1e-4);
    EXPECT_EQ(wav->At(1, 1), 0.0f);
}

}  // namespace
