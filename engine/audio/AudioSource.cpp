/*
 * Keeps a source's settings in its own fields and passes them to the audio device while it holds a
 * channel. OnCreate takes the channel and OnDestroy gives it back. Outside that span Device
 * returns null, so playback calls do nothing, while volume and mute are still kept for the next
 * Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Binder.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other), clip(other.clip), loop(other.loop), mute_(other.mute_), volume_(other.volume_) {}

void AudioSource::Bind(Binder& b) {
    b("clip", clip);
    b("loop", loop);
    b("mute", mute_);
    b("volume", volume_);
}

// The channel is tested first because GetEngine goes through the object, which a component not yet
// attached lacks.
AudioDevice* AudioSource::Device() const { return channel_ >= 0 ? &AudioDevice::Of(GetEngine()) : nullptr; }

void AudioSource::OnCreate() {
    channel_ = AudioDevice::Of(GetEngine()).AcquireChannel();
    // Bind writes mute_ directly, so the history has to catch up here.
    history_.muted = mute_;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (AudioDevice* device = Device()) device->ReleaseChannel(channel_);
    channel_ = -1;
}

void AudioSource::Play() {
    AudioDevice* device = Device();
    // A refused Play leaves the history untouched.
    if (!device || !clip) return;
    history_.lastClip = clip->AssetPath();
    ++history_.playCount;
    history_.loop = loop;
    device->Play(channel_, clip, loop, mute_, volume_);
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) device->Stop(channel_);
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = Device();
    return device && device->IsPlaying(channel_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    history_.muted = mute;
    if (AudioDevice* device = Device()) device->SetVolume(channel_, mute_, volume_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = Device()) device->SetVolume(channel_, mute_, volume_);
}

}  // namespace engine
