/*
 * Builds sprites from textures and keeps those read from asset files in one shared cache, keyed by
 * path. The direct load and the background preload end in the same step, which looks up the
 * borders listed for the folder, makes the sprite and stores it. A picture that fails to load is
 * not stored, so asking again tries the files again.
 */
#include "engine/gfx/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

namespace {
struct AssetCache {
    // Keyed by the path exactly as asked, so "UI/panel" and "UI/panel.png" are separate entries.
    // The cache shares ownership, which keeps a sprite alive while nothing draws it.
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    // Per folder: sprite name -> borders, read from the folder's slices.json.
    std::map<std::string, std::map<std::string, SpriteBorder>> slices;
};

AssetCache& Cache() {
    static AssetCache cache;
    static bool hooked = false;
    // The hook is registered on first use only, so repeated calls do not add it again.
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { Sprite::ClearAssetCache(); });
    }
    return cache;
}

const std::map<std::string, SpriteBorder>& SlicesOf(const std::string& folder) {
    auto& slices = Cache().slices;
    auto it = slices.find(folder);
    if (it != slices.end()) return it->second;
    // The empty table is stored before the file is looked for, so a folder without slices.json is
    // not searched again for each sprite.
    auto& table = slices[folder];
    auto path = AssetPaths::Resolve(folder.empty() ? "slices.json" : folder + "/slices.json");
    if (!path) return table;
    std::string file = path->string();
    std::ifstream in(file);
    if (!in) return table;
    try {
        auto json = ParseJson(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        // A side left out counts as 0: {"panel": {"left": 12}} gives panel the borders 12, 0, 0,
        // 0.
        for (auto& [name, b] : json.items())
            table[name] = {b.value("left", 0.0f), b.value("right", 0.0f), b.value("top", 0.0f), b.value("bottom", 0.0f)};
    } catch (const std::exception& e) {
        Log::Warning("Slice borders not read from " + file + ": " + e.what());
        // Drops the entries read before the error, so a folder has either its whole table or no
        // borders.
        table.clear();
    }
    return table;
}
}  // namespace

// A scale of zero or less becomes 100, since Size() divides by it.
Sprite::Sprite(Token, std::shared_ptr<Texture> texture, TextureRect rect, Vec2 pivot, float pixelsPerUnit, SpriteBorder border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, TextureRect rect, Vec2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(Token{}, std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    // The size is read before the texture is moved away below.
    TextureRect rect{0, 0, float(texture->Width()), float(texture->Height())};
    return Create(std::move(texture), rect);
}

namespace {
// The file of a sprite path: the path with .png, .jpg or as it stands.
std::optional<std::filesystem::path> AssetFile(const std::string& path) {
    // The bare path comes last, for callers that give the extension themselves: "UI/a.png" is
    // tried as UI/a.png.png and UI/a.png.jpg first. With both kinds present, the .png wins.
    for (const char* ext : {".png", ".jpg", ""}) {
        auto file = AssetPaths::Resolve(path + ext);
        if (!file) return std::nullopt;
        if (std::filesystem::is_regular_file(*file)) return file;
    }
    return std::nullopt;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
    auto& sprites = Cache().sprites;
    if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    auto file = AssetFile(path);
    std::shared_ptr<Texture> texture = file ? Texture::LoadFile(file->string()) : nullptr;
    if (!texture) {
        Log::Warning("Sprite not found: " + path);
        return nullptr;
    }
    return CacheAsset(path, std::move(texture), file->filename().string());
}

std::shared_ptr<Sprite> Sprite::CacheAsset(const std::string& path, std::shared_ptr<Texture> texture,
                                           const std::string& fileName) {
    // For "UI/panel" the folder is "UI" and the stem "panel"; an entry under the stem wins over
    // one under "panel.png". The texture must not be null, as its size is read below.
    std::filesystem::path p(path);
    std::string folder = p.parent_path().generic_string();
    SpriteBorder border;
    auto& table = SlicesOf(folder);
    // The table names a sprite with or without its file's extension.
    if (auto it = table.find(p.stem().string()); it != table.end()) {
        border = it->second;
    } else if (auto named = table.find(fileName); named != table.end()) {
        border = named->second;
    }
    // The texture is copied, not moved, because its size is read in the same call.
    auto sprite = Create(texture, {0, 0, float(texture->Width()), float(texture->Height())}, {0.5f, 0.5f}, 100, border);
    sprite->assetPath_ = path;
    Cache().sprites[path] = sprite;
    return sprite;
}

void Sprite::PreloadAssets(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (Cache().sprites.contains(path)) continue;
        auto file = AssetFile(path);
        if (!file) {
            Log::Warning("Sprite not found: " + path);
            continue;
        }
        // The sprite cache is the engine's own, so the picture goes there whoever asked.
        auto done = [path, fileName = file->filename().string()](std::shared_ptr<Texture> texture) {
            // A LoadAsset that came first keeps its sprite: prefabs may already share it.
            if (texture && !Cache().sprites.contains(path)) CacheAsset(path, std::move(texture), fileName);
        };
        // The callback holds its own copies of the path and file name, as it may run after this
        // loop has ended. A null texture caches nothing, which leaves the path open to a later
        // LoadAsset.
        Texture::LoadFileAsync(file->string(), {Owner::Unowned(), std::move(done)});
    }
}

std::vector<std::string> Sprite::AssetsIn(const std::string& folder) {
    std::vector<std::string> paths;
    auto dir = AssetPaths::Resolve(folder);
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) return paths;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        std::string ext = entry.path().extension().string();
        // The match is case-sensitive, so "a.PNG" is left out.
        if (entry.is_regular_file(ec) && (ext == ".png" || ext == ".jpg"))
            paths.push_back(folder + "/" + entry.path().stem().string());
    }
    // Directory iteration has no set order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::pair<std::string, std::size_t>> Sprite::AssetBytesByFolder() {
    std::map<std::string, std::size_t> bytes;
    for (const auto& [path, sprite] : Cache().sprites) {
        const std::shared_ptr<Texture>& texture = sprite->GetTexture();
        // "UI/icons/star" counts towards "UI"; a path without a slash, such as "logo", has its
        // whole name as the key.
        bytes[path.substr(0, path.find('/'))] += texture ? texture->Pixels().size() : 0;
    }
    return {bytes.begin(), bytes.end()};
}

void Sprite::ForgetAssetsIn(const std::string& folder) {
    // For "UI" this drops "UI/panel" but keeps "UI/icons/star", which lies deeper, and "UIX/a",
    // where the character after the prefix is no slash. The folder's border table stays, so
    // reloaded sprites get the same borders without reading it again.
    std::erase_if(Cache().sprites, [&folder](const auto& entry) {
        const std::string& path = entry.first;
        return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/' &&
               path.find('/', folder.size() + 1) == std::string::npos;
    });
}

void Sprite::ClearAssetCache() {
    Cache().sprites.clear();
    // Clearing the tables too makes the next load read slices.json afresh.
    Cache().slices.clear();
}

}  // namespace engine
