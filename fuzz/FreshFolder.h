#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzCheck.h"
#include "engine/platform/AssetPaths.h"

namespace fuzz {

// A new asset folder for one input, gone with it: no input reads a file an earlier one left
// behind, so that every input found does the same when replayed on its own.
class FreshFolder {
public:
    explicit FreshFolder(const std::string& target) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("jigsaw-fuzz-" + target + "-XXXXXX")).string();
        Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        folder_ = pattern;
        engine::AssetPaths::SetRoot(folder_);
    }
    ~FreshFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;

    // Writes a file of the asset folder, making its folders.
    void Put(const std::string& name, std::string_view bytes) const {
        std::filesystem::path file = folder_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

private:
    std::filesystem::path folder_;
};

}  // namespace fuzz
