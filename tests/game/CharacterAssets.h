#pragma once

#include <filesystem>

// While it lives, the asset folder is a copy of the build's in which two small hand-written
// characters stand in for the generated ones: a root "Role{n}" with its controller, a body, ten
// part layers named after their animations, ten part images each with a sprite of its own, and an
// inactive skeleton the controller does not know. The other assets are the build's own (linked).
class CharacterAssets {
public:
    explicit CharacterAssets(const std::filesystem::path& folder);
    ~CharacterAssets();
    CharacterAssets(const CharacterAssets&) = delete;
    CharacterAssets& operator=(const CharacterAssets&) = delete;

private:
    std::filesystem::path previous_;
};
