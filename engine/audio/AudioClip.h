#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound decoded into the mixer's format, named by its path in the asset folder without the
// extension ("Sounds/Click" is Sounds/Click.ogg or Sounds/Click.wav). Clips are shared: the audio
// device keeps one per path for the life of the engine.
class AudioClip {
public:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    AudioClip(std::string path, ChunkPtr chunk, double seconds);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The clip at that path, or nullptr (logged once per call) when there is none or it cannot be
    // decoded.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);

    const std::string& AssetPath() const { return path_; }
    // Playing time in seconds.
    double Length() const { return seconds_; }
    Mix_Chunk* Chunk() const { return chunk_.get(); }

private:
    std::string path_;
    ChunkPtr chunk_;
    double seconds_;
};

}  // namespace engine
