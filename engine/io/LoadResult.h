#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

enum class LoadStatus {
    Missing,  // nothing is stored under the key: a first run
    Loaded,   // the value is in value
    Damaged,  // something is stored but cannot be read as the record; see error
};

// What SaveStore::Load found under a key.
template <class T>
struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    std::optional<T> value;
    std::string error;

    bool Loaded() const { return status == LoadStatus::Loaded; }
    bool Missing() const { return status == LoadStatus::Missing; }
    bool Damaged() const { return status == LoadStatus::Damaged; }
};

}  // namespace engine
