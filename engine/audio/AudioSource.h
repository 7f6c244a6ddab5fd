#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioDevice;

// Plays one clip at a time on a mixer channel of its own. clip and loop are read when Play is
// called; mute and volume act at once, so a muted effect falls silent while it plays.
class AudioSource : public Cloneable<AudioSource> {
public:
    // What this source was asked to play, for tests and the driver.
    struct History {
        std::string lastClip;
        int playCount = 0;
        bool loop = false;
        bool muted = false;
    };

    AudioSource() = default;
    // A copy gets the settings, not the channel nor the history.
    AudioSource(const AudioSource& other);

    void Bind(Binder& b) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the clip from its beginning, cutting whatever this source was playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    int Channel() const { return channel_; }
    const History& GetHistory() const { return history_; }

    std::shared_ptr<AudioClip> clip;
    bool loop = false;

private:
    AudioDevice* Device() const;

    bool mute_ = false;
    float volume_ = 1.0f;
    int channel_ = -1;
    History history_;
};

}  // namespace engine
