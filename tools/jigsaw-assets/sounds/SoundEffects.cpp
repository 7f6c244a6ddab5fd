#include "sounds/SoundEffects.h"

#include "audio/Instrument.h"
#include "audio/Noise.h"
#include "audio/Reverb.h"
#include "audio/StateVariableFilter.h"
#include "audio/WavWriter.h"

#include <cmath>
#include <functional>
#include <utility>

namespace assetgen {

namespace {

std::size_t FramesFor(double seconds) { return static_cast<std::size_t>(seconds * AudioBuffer::kSampleRate); }

// A struck tone whose overtone dies at once: the body of a click or a bonk.
Timbre PopTimbre(float decay) {
    return {{{1, 1, 0}, {2, 0.25f, 60}, {3, 0.08f, 120}}, Envelope(0.0015f, decay, 0, 0.01f)};
}

// A glassy bell: an inharmonic partial at 2.76 gives the metallic shimmer, and it fades first.
Timbre BellTimbre(float decay) {
    return {{{1, 1, 0}, {2, 0.25f, 8}, {2.76f, 0.18f, 12}, {4.1f, 0.06f, 20}}, Envelope(0.002f, decay, 0, 0.08f)};
}

// Adds filtered noise shaped by an amplitude curve; used for the tick of a click and for swishes.
void AddNoise(AudioBuffer& buffer, std::uint32_t seed, double start, double length,
              const std::function<float(float)>& amplitude, const std::function<float(float)>& cutoff, float q) {
    Noise noise(seed);
    StateVariableFilter first, second;
    auto from = static_cast<std::ptrdiff_t>(start * AudioBuffer::kSampleRate);
    std::size_t count = FramesFor(length);
    for (std::size_t i = 0; i < count; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(count);
        float hz = cutoff(u);
        // Two band-passes in series: a steeper skirt reads as air rather than hiss.
        float band = second.Process(first.Process(noise.Next(), hz, q).band, hz, q).band;
        buffer.Add(from + static_cast<std::ptrdiff_t>(i), 0, band * amplitude(u));
    }
}

}  // namespace

void SoundEffects::Finish(AudioBuffer& buffer) {
    buffer.NormalizePeak(kPeakDecibels);
    buffer.FadeEdges(0.002f, 0.03f);
}

AudioBuffer SoundEffects::Click() const {
    AudioBuffer buffer(1, FramesFor(0.12));
    Instrument(PopTimbre(0.07f)).Play(buffer, {.start = 0.001, .duration = 0.08f, .frequency = 1100, .glideTo = 720, .glideTime = 0.03f});
    AddNoise(buffer, 11, 0.001, 0.02, [](float u) { return 0.6f * std::exp(-u * 6); }, [](float) { return 3800.0f; }, 1.5f);
    Finish(buffer);
    return buffer;
}

AudioBuffer SoundEffects::ClickProp() const {
    AudioBuffer buffer(1, FramesFor(0.2));
    Instrument pop(PopTimbre(0.06f));
    pop.Play(buffer, {.start = 0.001, .duration = 0.05f, .frequency = 1400, .velocity = 0.8f, .glideTo = 1050, .glideTime = 0.02f});
    Instrument(BellTimbre(0.12f)).Play(buffer, {.start = 0.04, .duration = 0.08f, .frequency = 2100, .velocity = 0.7f});
    AddNoise(buffer, 12, 0.001, 0.015, [](float u) { return 0.5f * std::exp(-u * 6); }, [](float) { return 5000.0f; }, 1.5f);
    Finish(buffer);
    return buffer;
}

AudioBuffer SoundEffects::Coin() const {
    AudioBuffer buffer(1, FramesFor(0.6));
    Instrument bell(BellTimbre(0.55f));
    bell.Play(buffer, {.start = 0.002, .duration = 0.07f, .frequency = Instrument::MidiToHz(95), .velocity = 0.8f});
    bell.Play(buffer, {.start = 0.075, .duration = 0.38f, .frequency = Instrument::MidiToHz(100)});
    Finish(buffer);
    return buffer;
}

AudioBuffer SoundEffects::Prop() const {
    AudioBuffer buffer(1, FramesFor(1.1));
    Instrument bell(BellTimbre(0.5f));
    const float arpeggio[] = {84, 88, 91, 96, 100, 103};  // C major, climbing two octaves
    for (int i = 0; i < 6; ++i) {
        bell.Play(buffer, {.start = 0.002 + 0.06 * i, .duration = 0.25f, .frequency = Instrument::MidiToHz(arpeggio[i]),
                           .velocity = 0.55f + 0.07f * i});
    }
    // Glitter: faint short pings at random high pitches after the run.
    Instrument ping(BellTimbre(0.15f));
    Noise chance(7);
    for (int i = 0; i < 14; ++i) {
        double when = 0.15 + 0.6 * chance.NextUnit();
        float hz = 3000 + 4000 * chance.NextUnit();
        ping.Play(buffer, {.start = when, .duration = 0.05f, .frequency = hz, .velocity = 0.12f});
    }
    Reverb(0.78f, 0.3f, 0.35f).Process(buffer);
    Finish(buffer);
    return buffer;
}

AudioBuffer SoundEffects::Drag() const {
    const double length = 0.32;
    AudioBuffer buffer(1, FramesFor(length));
    AddNoise(
        buffer, 21, 0, length,
        [](float u) {
            // Quick swell to a peak a third of the way in, then a long fall: a movement through air.
            float rise = std::min(u / 0.33f, 1.0f);
            float fall = u < 0.33f ? 1.0f : 1 - (u - 0.33f) / 0.67f;
            return rise * rise * fall * fall;
        },
        [](float u) { return 500.0f * std::pow(8.0f, u); }, 1.1f);
    Finish(buffer);
    return buffer;
}

AudioBuffer SoundEffects::NoDrag() const {
    AudioBuffer buffer(1, FramesFor(0.32));
    Timbre bonk{{{1, 1, 0}, {2, 0.35f, 25}, {3, 0.1f, 40}}, Envelope(0.003f, 0.25f, 0, 0.04f)};
    Instrument(bonk).Play(buffer, {.start = 0.001, .duration = 0.2f, .frequency = 190, .glideTo = 120, .glideTime = 0.12f});
    AddNoise(buffer, 31, 0.001, 0.05, [](float u) { return 1.2f * std::exp(-u * 5); }, [](float) { return 260.0f; }, 0.8f);
    Finish(buffer);
    return buffer;
}

AudioBuffer SoundEffects::Win() const {
    AudioBuffer buffer(1, FramesFor(1.8));
    // A soft brass: many harmonics falling off steeply, a slow-ish attack and a late vibrato.
    Timbre brass{{{1, 1, 0}, {2, 0.55f, 0.5f}, {3, 0.35f, 1}, {4, 0.2f, 1.5f}, {5, 0.12f, 2}, {6, 0.07f, 3}},
                 Envelope(0.02f, 1.2f, 0.6f, 0.15f)};
    brass.vibratoRate = 5.5f;
    brass.vibratoCents = 12;
    brass.vibratoDelay = 0.25f;
    Instrument horn(brass);
    const float run[] = {72, 76, 79};  // C E G, then the top C is held over the chord
    for (int i = 0; i < 3; ++i) {
        horn.Play(buffer, {.start = 0.01 + 0.12 * i, .duration = 0.1f, .frequency = Instrument::MidiToHz(run[i]), .velocity = 0.7f});
    }
    horn.Play(buffer, {.start = 0.37, .duration = 0.9f, .frequency = Instrument::MidiToHz(84)});
    for (float note : {76.0f, 79.0f, 60.0f}) {
        horn.Play(buffer, {.start = 0.37, .duration = 0.9f, .frequency = Instrument::MidiToHz(note), .velocity = 0.4f});
    }
    Instrument bell(BellTimbre(0.6f));
    for (int i = 0; i < 3; ++i) {
        bell.Play(buffer, {.start = 0.4 + 0.07 * i, .duration = 0.3f, .frequency = Instrument::MidiToHz(96.0f + run[i] - 72), .velocity = 0.3f});
    }
    Reverb(0.8f, 0.35f, 0.3f).Process(buffer);
    Finish(buffer);
    return buffer;
}

AudioBuffer SoundEffects::Fail() const {
    AudioBuffer buffer(1, FramesFor(1.55));
    // Mostly odd harmonics, like a soft triangle: sad but not harsh.
    Timbre mellow{{{1, 1, 0}, {2, 0.2f, 2}, {3, 0.11f, 3}, {5, 0.04f, 5}}, Envelope(0.015f, 1.6f, 0.35f, 0.2f)};
    mellow.vibratoRate = 4.5f;
    mellow.vibratoCents = 18;
    mellow.vibratoDelay = 0.15f;
    Instrument voice(mellow);
    voice.Play(buffer, {.start = 0.005, .duration = 0.22f, .frequency = Instrument::MidiToHz(67), .velocity = 0.8f});
    voice.Play(buffer, {.start = 0.29, .duration = 0.22f, .frequency = Instrument::MidiToHz(63), .velocity = 0.8f});
    // The last note sags a little flat as it fades: the "aww".
    voice.Play(buffer, {.start = 0.57, .duration = 0.6f, .frequency = Instrument::MidiToHz(60), .glideTo = Instrument::MidiToHz(59.4f),
                        .glideTime = 0.6f});
    Reverb(0.75f, 0.4f, 0.25f).Process(buffer);
    Finish(buffer);
    return buffer;
}

std::vector<GeneratedFile> SoundEffects::Generate() const {
    std::vector<std::pair<const char*, AudioBuffer (SoundEffects::*)() const>> sounds = {
        {"Click", &SoundEffects::Click}, {"ClickProp", &SoundEffects::ClickProp}, {"Coin", &SoundEffects::Coin},
        {"Prop", &SoundEffects::Prop},   {"Drag", &SoundEffects::Drag},           {"NoDrag", &SoundEffects::NoDrag},
        {"Win", &SoundEffects::Win},     {"Fail", &SoundEffects::Fail},
    };
    std::vector<GeneratedFile> files;
    for (const auto& [name, render] : sounds) {
        files.push_back({std::string("Sounds/") + name + ".wav", WavWriter::Encode((this->*render)())});
    }
    return files;
}

}  // namespace assetgen
