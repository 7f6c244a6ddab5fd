#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// Emscripten links its libraries into the program: the mixer's functions are at hand.
#define JIGSAW_MIXER_FUNCTION(member, name) ((member) = &(name), true)
std::string MixerMissing() { return {}; }
#else
// The library's file name for the ABI of SDL_mixer 2, then the bare name other systems use.
SharedLibrary& Mixer() {
    static SharedLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
    return library;
}
#define JIGSAW_MIXER_FUNCTION(member, name) Mixer().Bind(member, #name)
std::string MixerMissing() { return "SDL_mixer could not be loaded (" + Mixer().Error() + ")"; }
#endif

}  // namespace

MixerLibrary::MixerLibrary() {
    loaded_ = JIGSAW_MIXER_FUNCTION(init, Mix_Init) && JIGSAW_MIXER_FUNCTION(quit, Mix_Quit) &&
              JIGSAW_MIXER_FUNCTION(openAudio, Mix_OpenAudio) && JIGSAW_MIXER_FUNCTION(closeAudio, Mix_CloseAudio) &&
              JIGSAW_MIXER_FUNCTION(querySpec, Mix_QuerySpec) &&
              JIGSAW_MIXER_FUNCTION(allocateChannels, Mix_AllocateChannels) &&
              JIGSAW_MIXER_FUNCTION(loadWavRw, Mix_LoadWAV_RW) && JIGSAW_MIXER_FUNCTION(freeChunk, Mix_FreeChunk) &&
              JIGSAW_MIXER_FUNCTION(playChannel, Mix_PlayChannel) &&
              JIGSAW_MIXER_FUNCTION(haltChannel, Mix_HaltChannel) && JIGSAW_MIXER_FUNCTION(playing, Mix_Playing) &&
              JIGSAW_MIXER_FUNCTION(volume, Mix_Volume) && JIGSAW_MIXER_FUNCTION(getChunk, Mix_GetChunk);
    if (!loaded_) error_ = MixerMissing();
}

#undef JIGSAW_MIXER_FUNCTION

const MixerLibrary& MixerLibrary::Get() {
    static const MixerLibrary mixer;
    return mixer;
}

}  // namespace engine
