#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/JigsawTools/SingletonJigsaw.h"
#include "game/JigsawTools/Sounds.h"

namespace engine {
class AudioSource;
}

namespace game {

// Background music on one source and short effects on a pool of eight, with the two player
// switches kept in the preferences.
class MusicMgr : public engine::Cloneable<MusicMgr, SingletonJigsaw<MusicMgr>> {
public:
    static constexpr int SoundSourceCount = 8;
    static constexpr const char* kMusicMuteKey = "MusicMuteKey";
    static constexpr const char* kSoundMuteKey = "SoundMuteKey";

    void OnCreate() override;

    // Plays an effect; the pool position used, or -1 when nothing played.
    int PlaySound(const std::string& name, bool loop = false);
    int PlaySound(Sounds sound) { return PlaySound(SoundName(sound), false); }
    void PlayMusic(const std::string& name, bool loop);
    void StopMusic();
    // True while music (effects) are switched ON.
    bool GetMusicMute() const;
    bool GetSoundMute() const;
    void SetMusicMute(bool mute);
    void SetSoundMute(bool mute);
    void Init();

    const std::vector<engine::AudioSource*>& SoundSources() const { return soundSources; }
    engine::AudioSource* MusicSource() const { return musicSource; }

private:
    std::vector<engine::AudioSource*> soundSources;
    int nextSoundIndex = 0;
    engine::AudioSource* musicSource = nullptr;
    int musicMute = 0;
    int soundMute = 0;
};

}  // namespace game
