#pragma once

#include "core/Generator.h"

#include <filesystem>

namespace assetgen {

// Writes generated files under the asset folder. Each file is written beside its target and
// then renamed over it, so a build interrupted half-way never leaves a truncated asset that a
// later build would take as up to date.
class AssetWriter {
public:
    explicit AssetWriter(std::filesystem::path root);

    // Returns the path written; throws std::runtime_error on any I/O failure.
    std::filesystem::path Write(const GeneratedFile& file) const;

private:
    std::filesystem::path root_;
};

}  // namespace assetgen
