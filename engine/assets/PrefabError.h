#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Why a prefab could not be loaded: one line naming the file, the object path and the field.
// It never leaves the asset module; Resources and AssetLoader log it and report a failed load.
class PrefabError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
