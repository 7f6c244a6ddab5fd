/*
 * Plays music on its own source and effects on a pool used in turn, and keeps the two mute
 * switches both in memory and in the preferences. Init must run before any playing, since it
 * creates the sources and reads the switches; OnCreate does this. In storage and in the fields, 0
 * means the sound is on.
 */
#include "game/JigsawTools/MusicMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"

namespace game {

namespace {
// A switch never stored before is written as 0, so on a first run both music and effects are on.
int ReadSwitch(const char* key) {
    if (engine::Prefs::Has(key)) return engine::Prefs::GetInt(key);
    engine::Prefs::SetInt(key, 0);
    return 0;
}
}  // namespace

void MusicMgr::OnCreate() {
    SingletonJigsaw::OnCreate();
    Init();
}

void MusicMgr::Init() {
    soundSources.clear();
    for (int i = 0; i < SoundSourceCount; ++i) soundSources.push_back(GetObject().AddComponent<engine::AudioSource>());
    musicSource = GetObject().AddComponent<engine::AudioSource>();
    nextSoundIndex = 0;
    // The stored switches are tested when playing, not pushed onto the sources here.
    musicMute = ReadSwitch(kMusicMuteKey);
    soundMute = ReadSwitch(kSoundMuteKey);
}

int MusicMgr::PlaySound(const std::string& name, bool loop) {
    // A muted or missing effect returns before the pool moves on, so it uses up no source.
    if (soundMute) return -1;
    auto clip = engine::AudioClip::LoadAsset("Sounds/" + name);
    if (!clip) return -1;
    int index = nextSoundIndex;
    // With eight sources, position 7 is followed by 0. The ninth effect therefore takes over the
    // first source, even if that one is still playing.
    nextSoundIndex = (nextSoundIndex + 1) % static_cast<int>(soundSources.size());
    engine::AudioSource* source = soundSources[index];
    source->clip = std::move(clip);
    source->loop = loop;
    source->Play();
    return index;
}

void MusicMgr::PlayMusic(const std::string& name, bool loop) {
    auto clip = engine::AudioClip::LoadAsset("Sounds/" + name);
    if (!clip) return;
    musicSource->clip = std::move(clip);
    musicSource->loop = loop;
    if (!musicMute) musicSource->Play();
}

void MusicMgr::StopMusic() { musicSource->Stop(); }

// The sense is the opposite of the setter's: after SetMusicMute(true) the stored 1 makes this
// return false.
bool MusicMgr::GetMusicMute() const { return engine::Prefs::GetInt(kMusicMuteKey) == 0; }

bool MusicMgr::GetSoundMute() const { return engine::Prefs::GetInt(kSoundMuteKey) == 0; }

void MusicMgr::SetMusicMute(bool mute) {
    // Setting the value it already has writes no preference and leaves the source alone.
    if (mute == (musicMute != 0)) return;
    musicMute = mute ? 1 : 0;
    engine::Prefs::SetInt(kMusicMuteKey, musicMute);
    musicSource->SetMute(mute);
    engine::Log::Info("Music mute: " + std::to_string(musicMute));
}

void MusicMgr::SetSoundMute(bool mute) {
    if (mute == (soundMute != 0)) return;
    soundMute = mute ? 1 : 0;
    engine::Prefs::SetInt(kSoundMuteKey, soundMute);
    for (auto* source : soundSources) source->SetMute(mute);
}

}  // namespace game
