#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// One file a generator produced, with its path relative to the asset folder ("Sounds/Coin.wav").
struct GeneratedFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// A family of assets made from code. Generators are pure: the same build always yields the same
// bytes, so the output can be checked in tests and diffed between builds.
class Generator {
public:
    virtual ~Generator() = default;
    virtual std::string Name() const = 0;
    virtual std::vector<GeneratedFile> Generate() const = 0;
};

}  // namespace assetgen
