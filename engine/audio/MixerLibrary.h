#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The functions of SDL_mixer the audio device calls. On the desktop they are found in the library
// opened when the first sound is loaded or played, so a launch maps neither the mixer nor the
// dozen libraries it needs (synthesizers, sound servers, decoders); the browser build links the
// mixer in. The library is opened once for the whole process and stays.
class MixerLibrary {
public:
    // The library, opened by the first call; check Loaded. Main thread, like the audio device.
    static const MixerLibrary& Get();

    // False when the mixer or one of these functions could not be found; Error then says why.
    bool Loaded() const { return loaded_; }
    const std::string& Error() const { return error_; }

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;

private:
    MixerLibrary();

    bool loaded_ = false;
    std::string error_;
};

}  // namespace engine
