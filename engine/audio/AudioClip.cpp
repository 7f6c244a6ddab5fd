/*
 * Ties a decoded chunk to its path and length, and routes loading by path to the current engine's
 * AudioDevice, which does the caching and decoding.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The chunk was allocated by the mixer, so the mixer has to free it.
void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const { MixerLibrary::Get().freeChunk(chunk); }

AudioClip::AudioClip(std::string path, ChunkPtr chunk, double seconds)
    : path_(std::move(path)), chunk_(std::move(chunk)), seconds_(seconds) {}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
    if (!Engine::HasCurrent()) {
        Log::Error("Audio: no engine is running to load " + path);
        return nullptr;
    }
    return Engine::Current().GetService<AudioDevice>().Load(path);
}

}  // namespace engine
