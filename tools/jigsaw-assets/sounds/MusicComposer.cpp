#include "sounds/MusicComposer.h"

#include "audio/Instrument.h"
#include "audio/Reverb.h"
#include "audio/WavWriter.h"

#include <array>
#include <vector>

namespace assetgen {

namespace {

static_assert(AudioBuffer::kSampleRate * 60 % MusicComposer::kBeatsPerMinute == 0, "a beat must be a whole number of samples");

constexpr double kBeatSeconds = 60.0 / MusicComposer::kBeatsPerMinute;
// Every note is placed a little after its beat so the loop point falls in silence, where the
// seam fades cannot touch an attack.
constexpr double kLead = 0.02;
constexpr float kSeamFade = 0.01f;

struct Chord {
    int bass;                   // MIDI note of the bass
    std::array<int, 4> voices;  // pad voicing around middle C; 0 = unused
};

// I  V/3  vi  iii/5  IV  I/3  IV  V  |  vi  IV  I  V  vi  IV  ii7  V7
constexpr std::array<Chord, MusicComposer::kBars> kChords = {{
    {48, {55, 60, 64, 0}},  {47, {55, 59, 62, 0}},  {45, {57, 60, 64, 0}},  {43, {55, 59, 64, 0}},
    {41, {57, 60, 65, 0}},  {40, {55, 60, 64, 0}},  {41, {57, 60, 65, 0}},  {43, {55, 59, 62, 0}},
    {45, {57, 60, 64, 0}},  {41, {57, 60, 65, 0}},  {48, {55, 60, 64, 0}},  {43, {55, 59, 62, 0}},
    {45, {57, 60, 64, 0}},  {41, {57, 60, 65, 0}},  {38, {57, 60, 62, 65}}, {43, {55, 59, 62, 65}},
}};

struct MelodyNote {
    int bar;
    float beat;
    float beats;
    int midi;
};

// A simple tune that stays on chord tones on the strong beats and breathes every two bars.
constexpr MelodyNote kMelody[] = {
    {0, 0, 1, 76},   {0, 1, 1, 79},   {0, 2, 1.5f, 84}, {0, 3.5f, 0.5f, 83},
    {1, 0, 2, 79},   {1, 2, 1, 74},
    {2, 0, 1, 72},   {2, 1, 1, 76},   {2, 2, 1.5f, 81}, {2, 3.5f, 0.5f, 79},
    {3, 0, 2, 79},   {3, 2, 1, 76},   {3, 3, 1, 71},
    {4, 0, 1, 81},   {4, 1, 1, 84},   {4, 2, 1, 81},    {4, 3, 1, 77},
    {5, 0, 1.5f, 79}, {5, 1.5f, 0.5f, 77}, {5, 2, 2, 76},
    {6, 0, 1, 77},   {6, 1, 1, 81},   {6, 2, 1, 84},    {6, 3, 1, 81},
    {7, 0, 2, 83},   {7, 2, 1, 79},   {7, 3, 1, 74},
    {8, 0, 1.5f, 81}, {8, 1.5f, 0.5f, 79}, {8, 2, 1, 76}, {8, 3, 1, 72},
    {9, 0, 1, 77},   {9, 1, 1, 81},   {9, 2, 2, 84},
    {10, 0, 1.5f, 84}, {10, 1.5f, 0.5f, 83}, {10, 2, 1, 79}, {10, 3, 1, 76},
    {11, 0, 2, 74},  {11, 2, 1, 79},  {11, 3, 1, 83},
    {12, 0, 1, 84},  {12, 1, 1, 83},  {12, 2, 1, 81},   {12, 3, 1, 76},
    {13, 0, 2, 77},  {13, 2, 1, 81},  {13, 3, 1, 77},
    {14, 0, 1, 74},  {14, 1, 1, 77},  {14, 2, 1, 81},   {14, 3, 1, 84},
    {15, 0, 2, 83},  {15, 2, 1, 74},
};

double At(int bar, float beat) { return kLead + (bar * MusicComposer::kBeatsPerBar + beat) * kBeatSeconds; }

bool IsLastBar(int bar) { return bar == MusicComposer::kBars - 1; }

Timbre PadTimbre() {
    Timbre pad{{{1, 1, 0}, {2, 0.22f, 0}, {3, 0.07f, 0}, {4, 0.03f, 0}}, Envelope(0.6f, 0, 1, 0.9f)};
    pad.detuneCents = 7;  // a slow beating between the channels: width and movement
    return pad;
}

Timbre PluckTimbre() { return {{{1, 1, 0}, {2, 0.3f, 4}, {3, 0.1f, 7}, {4, 0.04f, 10}}, Envelope(0.004f, 1.4f, 0, 0.12f)}; }

Timbre MelodyTimbre() {
    Timbre bell{{{1, 1, 0}, {2, 0.28f, 3}, {3, 0.08f, 6}, {4.02f, 0.05f, 9}}, Envelope(0.005f, 2.2f, 0, 0.18f)};
    bell.vibratoRate = 5;
    bell.vibratoCents = 6;
    bell.vibratoDelay = 0.35f;
    return bell;
}

Timbre BassTimbre() { return {{{1, 1, 0}, {2, 0.5f, 2}, {3, 0.15f, 4}}, Envelope(0.01f, 3.0f, 0.25f, 0.12f)}; }

}  // namespace

AudioBuffer MusicComposer::Compose() const {
    AudioBuffer music(2, LoopFrames(), true);
    const float beat = static_cast<float>(kBeatSeconds);
    const float bar = beat * kBeatsPerBar;

    Instrument pad(PadTimbre());
    Instrument pluck(PluckTimbre());
    Instrument bass(BassTimbre());
    for (int b = 0; b < kBars; ++b) {
        const Chord& chord = kChords[b];
        // Pads overlap into the next bar's attack for legato; the last bar's release ends just
        // before the loop point, so the seam sits in a breath rather than inside a chord.
        float padHold = IsLastBar(b) ? bar - pad.Release() - 0.05f : bar - 0.3f;
        for (int voice : chord.voices) {
            if (voice == 0) continue;
            pad.Play(music, {.start = At(b, 0), .duration = padHold, .frequency = Instrument::MidiToHz(voice), .velocity = 0.1f});
        }
        // Picked chord tones in eighths, alternating sides.
        const int pattern[8] = {0, 2, 1, 2, 0, 2, 1, 2};
        int eighths = IsLastBar(b) ? 6 : 8;
        for (int i = 0; i < eighths; ++i) {
            int midi = chord.voices[pattern[i]];
            pluck.Play(music, {.start = At(b, i * 0.5f), .duration = beat * 0.5f, .frequency = Instrument::MidiToHz(midi),
                               .velocity = i % 2 == 0 ? 0.16f : 0.11f, .pan = i % 2 == 0 ? -0.4f : 0.4f});
        }
        bass.Play(music, {.start = At(b, 0), .duration = beat * (IsLastBar(b) ? 2.0f : 2.6f),
                          .frequency = Instrument::MidiToHz(chord.bass), .velocity = 0.32f});
        if (!IsLastBar(b)) {
            bass.Play(music, {.start = At(b, 3), .duration = beat * 0.9f, .frequency = Instrument::MidiToHz(chord.bass + 7),
                              .velocity = 0.22f});
        }
    }

    Instrument melody(MelodyTimbre());
    for (const MelodyNote& n : kMelody) {
        melody.Play(music, {.start = At(n.bar, n.beat), .duration = n.beats * beat, .frequency = Instrument::MidiToHz(n.midi),
                            .velocity = 0.5f, .pan = 0.1f});
    }

    Reverb(0.82f, 0.35f, 0.28f).ProcessLoop(music);
    music.NormalizePeak(kPeakDecibels);
    // Whatever tail is left at the seam is tiny; these fades pin both ends to zero with a
    // flat slope so the loop cannot click on any player.
    music.FadeEdges(kSeamFade, kSeamFade);
    return music;
}

std::vector<GeneratedFile> MusicComposer::Generate() const { return {{"Sounds/BGM.wav", WavWriter::Encode(Compose())}}; }

}  // namespace assetgen
