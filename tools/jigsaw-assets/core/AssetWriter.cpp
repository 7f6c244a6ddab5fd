/*
 * Puts a generated file on disk in four steps: check the path, create its folders, write a
 * temporary neighbour, rename it over the target. A failure at any step throws, and a failed write
 * or rename first tries to remove the temporary.
 */
#include "core/AssetWriter.h"

#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace assetgen {

AssetWriter::AssetWriter(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AssetWriter::Write(const GeneratedFile& file) const {
    std::filesystem::path relative(file.path);
    // Normalising first exposes climbs in mid-path: "a/../../b" becomes "../b".
    if (relative.empty() || relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) {
        throw std::runtime_error("asset path must stay inside the asset folder: " + file.path);
    }
    std::filesystem::path target = root_ / relative;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) throw std::runtime_error("cannot create " + target.parent_path().string() + ": " + error.message());

    std::filesystem::path partial = target;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        // Closing flushes the buffer, so the single test below covers failures to open, write and
        // flush.
        out.close();
        if (!out) {
            std::filesystem::remove(partial, error);
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::filesystem::remove(partial, error);
        throw std::runtime_error("cannot replace " + target.string());
    }
    return target;
}

}  // namespace assetgen
