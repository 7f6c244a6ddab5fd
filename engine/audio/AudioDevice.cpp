/*
 * Opens SDL audio on demand, decodes clips and plays them on numbered mixer channels. Load and
 * Play both go through Open, which tries the default driver, then the dummy one, and remembers the
 * outcome in open_ or failed_. Channels can be acquired before the output is open; Open then
 * enlarges the mixer to match channelCount_. channelClips_ holds the clip last given to a channel
 * until it is stopped or replaced, while clips_ is the cache by path.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define JIGSAW_QUIET_ALSA 1
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
// The dummy driver plays nothing, and closing it waits out two buffers: small ones keep the many
// short-lived engines of the tests quick to shut down.
constexpr int kDummyBufferFrames = 256;

// The mixer converts clips to its output format on loading, so the output's spec describes the
// chunk's bytes. For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 176400 bytes last 1 second.
// Gives 0 when the spec cannot be read.
double ChunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (MixerLibrary::Get().querySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
    int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return static_cast<double>(chunk.alen) / bytesPerFrame / frequency;
}

#ifdef JIGSAW_QUIET_ALSA
void AlsaMessage(const char* /*file*/, int /*line*/, const char* function, int /*err*/, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to fit the buffer and still end in a null.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::Debug(std::string("ALSA (") + (function ? function : "?") + "): " + text);
}

// ALSA prints its own errors on standard error: on a machine without a sound card, some eight
// lines about a missing card and an unknown default device before SDL's open fails and the
// fallback tells the same in one line. They go to the debug log instead. SDL has loaded the
// library by the time it picked ALSA; nothing is loaded here that SDL did not load.
void SendAlsaErrorsToTheLog() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // RTLD_NOLOAD yields a handle just when the library is already in the process. It still adds a
    // reference, which dlclose gives back below.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(AlsaMessage);
    dlclose(alsa);
}
#endif

}  // namespace

AudioDevice::AudioDevice(Engine&) {}

AudioDevice::~AudioDevice() {
    // Clips are cached only after a successful open, so there is nothing to release otherwise.
    if (!open_) return;
    const MixerLibrary& mixer = MixerLibrary::Get();
    // The order matters: playback stops first, then the device drops its clips while the mixer can
    // still free their chunks, and the mixer and SDL audio close last.
    mixer.haltChannel(-1);
    channelClips_.clear();
    clips_.clear();
    mixer.closeAudio();
    mixer.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Makes one attempt with the driver SDL selects. On failure the subsystem is shut down again, so
// Open can retry with another driver and no initialization is left uncounted.
bool AudioDevice::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
#ifdef JIGSAW_QUIET_ALSA
    // Has to come before openAudio, since opening the device is what makes ALSA report its errors.
    if (driver && std::string_view(driver) == "alsa") SendAlsaErrorsToTheLog();
#endif
    int frames = driver && std::string_view(driver) == "dummy" ? kDummyBufferFrames : kBufferFrames;
    if (MixerLibrary::Get().openAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, frames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool AudioDevice::Open() {
    // Either outcome is final for this device: after a failure later calls return false at once,
    // without another attempt or log line.
    if (open_ || failed_) return open_;
    const MixerLibrary& mixer = MixerLibrary::Get();
    if (!mixer.Loaded()) {
        failed_ = true;
        Log::Error("Audio: no output at all, sounds stay silent (" + mixer.Error() + ")");
        return false;
    }
    if (!TryOpen()) {
        // Copied now because the second attempt can overwrite SDL's error text.
        std::string reason = SDL_GetError();
        // The override also holds for every later device of this run, so the fallback is told once.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!TryOpen()) {
            failed_ = true;
            Log::Error(std::string("Audio: no output at all, sounds stay silent (") + SDL_GetError() + ")");
            return false;
        }
        Log::Warning("Audio: no sound device (" + reason + "), using the dummy driver");
    }
    open_ = true;
    // Ogg support is loaded on demand; without it .ogg clips fail to decode and say so.
    mixer.init(MIX_INIT_OGG);
    // An argument of -1 asks for the count without changing it. SDL_mixer starts with 8 channels,
    // so 10 sources acquired earlier raise it to 10, while 3 leave it at 8.
    if (channelCount_ > mixer.allocateChannels(-1)) mixer.allocateChannels(channelCount_);
    return true;
}

std::string AudioDevice::DriverName() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

std::shared_ptr<AudioClip> AudioDevice::Load(const std::string& path) {
    // Successes alone are cached; a path that failed is looked up again on the next call.
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::optional<std::filesystem::path> base = AssetPaths::Resolve(path);
    if (!base) return nullptr;
    std::filesystem::path file;
    std::error_code error;
    // The .ogg file wins when both exist. The extension is appended, not replaced, so a dot in the
    // name survives: "Step1.2" becomes "Step1.2.ogg".
    for (const char* extension : {".ogg", ".wav"}) {
        std::filesystem::path candidate = *base;
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        Log::Warning("Audio: no clip " + path + " (.ogg or .wav)");
        return nullptr;
    }
    // Decoding needs an open mixer, because the chunk is converted to the output format.
    if (!Open()) {
        Log::Warning("Audio: cannot decode " + path + " without an audio output");
        return nullptr;
    }
    // The final 1 makes the mixer close the file stream, also when decoding fails.
    AudioClip::ChunkPtr chunk(MixerLibrary::Get().loadWavRw(SDL_RWFromFile(file.string().c_str(), "rb"), 1));
    if (!chunk) {
        Log::Warning("Audio: cannot decode " + file.filename().string() + ": " + Mix_GetError());
        return nullptr;
    }
    double seconds = ChunkSeconds(*chunk);
    auto clip = std::make_shared<AudioClip>(path, std::move(chunk), seconds);
    clips_.emplace(path, clip);
    return clip;
}

std::size_t AudioDevice::ClipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, clip] : clips_) bytes += clip->Chunk()->alen;
    return bytes;
}

// Reuses the lowest released number before making a new one, which keeps the mixer's channel count
// small. If 3 and then 1 were released, 1 is handed out first.
int AudioDevice::AcquireChannel() {
    if (!freeChannels_.empty()) {
        auto lowest = std::min_element(freeChannels_.begin(), freeChannels_.end());
        int channel = *lowest;
        freeChannels_.erase(lowest);
        return channel;
    }
    int channel = channelCount_++;
    // While closed, counting is enough; Open allocates the channels later.
    if (!open_) return channel;
    const MixerLibrary& mixer = MixerLibrary::Get();
    if (channelCount_ > mixer.allocateChannels(-1)) mixer.allocateChannels(channelCount_);
    return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= channelCount_) return;
    Stop(channel);
    // A mixer channel keeps its volume between plays, so it is put back to full for the next
    // owner.
    SetVolume(channel, false, 1.0f);
    freeChannels_.push_back(channel);
}

int AudioDevice::MixerVolume(bool muted, float volume) {
    if (muted) return 0;
    // Adding 0.5 rounds to the nearest step: 0.7 gives 89.6 and becomes 90. Values outside 0 to 1
    // are clamped.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

void AudioDevice::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, bool muted, float volume) {
    if (!clip || channel < 0) return;
    // A full log drops its oldest 2048 entries in one go, so the costly shift of the vector does
    // not happen on every play.
    if (plays_.size() >= kPlayLogLimit) plays_.erase(plays_.begin(), plays_.begin() + kPlayLogLimit / 2);
    // Recorded before Open, so the log also fills when there is no output.
    plays_.push_back({clip->AssetPath(), channel, loop, muted});
    if (!Open()) return;
    const MixerLibrary& mixer = MixerLibrary::Get();
    // Halting first means the mixer has let go of the old chunk before the map drops its reference
    // to that clip.
    mixer.haltChannel(channel);
    channelClips_[channel] = clip;
    // Set before playback starts, so the first samples already have the right level.
    mixer.volume(channel, MixerVolume(muted, volume));
    // A loop count of -1 repeats without end and 0 plays once.
    if (mixer.playChannel(channel, clip->Chunk(), loop ? -1 : 0) < 0)
        Log::Warning("Audio: cannot play " + clip->AssetPath() + ": " + Mix_GetError());
}

void AudioDevice::Stop(int channel) {
    if (open_ && channel >= 0) MixerLibrary::Get().haltChannel(channel);
    // The record is dropped even when the output is closed.
    channelClips_.erase(channel);
}

bool AudioDevice::IsPlaying(int channel) const { return open_ && channel >= 0 && MixerLibrary::Get().playing(channel) != 0; }

void AudioDevice::SetVolume(int channel, bool muted, float volume) {
    if (open_ && channel >= 0) MixerLibrary::Get().volume(channel, MixerVolume(muted, volume));
}

// Passing -1 as the volume reads the current one and leaves it unchanged.
int AudioDevice::ChannelVolume(int channel) const { return open_ && channel >= 0 ? MixerLibrary::Get().volume(channel, -1) : -1; }

const AudioClip* AudioDevice::PlayingClip(int channel) const {
    // The mixer still reports a channel's last chunk after it has ended, so playing is checked
    // first. The chunk must then match the recorded clip, or the result is null.
    if (!IsPlaying(channel)) return nullptr;
    auto it = channelClips_.find(channel);
    Mix_Chunk* chunk = MixerLibrary::Get().getChunk(channel);
    return it != channelClips_.end() && it->second->Chunk() == chunk ? it->second.get() : nullptr;
}

}  // namespace engine
