#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioClip;

// The sound output of one engine, opened on first use. Each audio source owns one mixer channel.
// Without a sound card the mixer cannot open, so the device falls back to SDL's dummy driver (and
// says so in one line; what ALSA would print about it goes to the debug log); headless runs ask
// for the dummy driver themselves through SDL_AUDIODRIVER.
// Besides playing, it keeps a log of every play so that tests can see what the game sounded.
// Main thread only, like the clips it hands out.
class AudioDevice : public Service {
public:
    struct PlayEvent {
        std::string clip;
        int channel;
        bool loop;
        bool muted;
    };

    explicit AudioDevice(Engine& engine);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    static AudioDevice& Of(Engine& engine) { return engine.GetService<AudioDevice>(); }

    // Opens the output if it is not open yet; false when not even the dummy driver runs (the
    // device then only keeps its records).
    bool Open();
    bool IsOpen() const { return open_; }
    // The SDL audio driver in use ("dummy", "pulseaudio", ...), empty when closed.
    std::string DriverName() const;

    // The clip of an asset path, decoded once and kept for the life of the device.
    std::shared_ptr<AudioClip> Load(const std::string& path);
    // The bytes of the decoded clips kept.
    std::size_t ClipBytes() const;

    // A channel of its own for a new source; released channels are handed out again.
    int AcquireChannel();
    void ReleaseChannel(int channel);
    int ChannelCount() const { return channelCount_; }

    // Starts the clip on the channel, cutting whatever played there.
    void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, bool muted, float volume);
    void Stop(int channel);
    bool IsPlaying(int channel) const;
    void SetVolume(int channel, bool muted, float volume);
    // The mixer's volume of the channel, 0..128 (-1 when closed).
    int ChannelVolume(int channel) const;
    // The clip the mixer is playing on the channel, or null.
    const AudioClip* PlayingClip(int channel) const;

    // The plays since the device started, oldest first; a long run keeps the newest kPlayLogLimit.
    const std::vector<PlayEvent>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    static constexpr std::size_t kPlayLogLimit = 4096;

private:
    bool TryOpen();
    static int MixerVolume(bool muted, float volume);

    bool open_ = false;
    bool failed_ = false;
    int channelCount_ = 0;
    std::vector<int> freeChannels_;
    // The clip each channel was last given, to tell which one the mixer is playing.
    std::map<int, std::shared_ptr<AudioClip>> channelClips_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<PlayEvent> plays_;
};

}  // namespace engine
