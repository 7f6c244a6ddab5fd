#include "engine/gfx/Sprite.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/assets/AssetPaths.h"

namespace engine {

namespace {
struct AssetCache {
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    // Per folder: sprite name -> borders, read from the folder's slices.json.
    std::map<std::string, std::map<std::string, SpriteBorder>> slices;
};

AssetCache& Cache() {
    static AssetCache cache;
    static bool hooked = false;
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
    auto& table = slices[folder];
    auto path = AssetPaths::Resolve(folder.empty() ? "slices.json" : folder + "/slices.json");
    if (!path) return table;
    std::string file = path->string();
    std::ifstream in(file);
    if (!in) return table;
    try {
        auto json = nlohmann::json::parse(in);
        for (auto& [name, b] : json.items())
            table[name] = {b.value("left", 0.0f), b.value("right", 0.0f), b.value("top", 0.0f), b.value("bottom", 0.0f)};
    } catch (const std::exception& e) {
        Log::Warning("Slice borders not read from " + file + ": " + e.what());
        table.clear();
    }
    return table;
}
}  // namespace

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
    TextureRect rect{0, 0, float(texture->Width()), float(texture->Height())};
    return Create(std::move(texture), rect);
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
    auto& sprites = Cache().sprites;
    if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    std::shared_ptr<Texture> texture;
    std::string fileName;
    for (const char* ext : {".png", ".jpg", ""}) {
        auto file = AssetPaths::Resolve(path + ext);
        if (!file) break;
        if (std::filesystem::is_regular_file(*file)) {
            texture = Texture::LoadFile(file->string());
            fileName = file->filename().string();
            break;
        }
    }
    if (!texture) {
        Log::Warning("Sprite not found: " + path);
        return nullptr;
    }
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
    auto sprite = Create(texture, {0, 0, float(texture->Width()), float(texture->Height())}, {0.5f, 0.5f}, 100, border);
    sprite->assetPath_ = path;
    sprites[path] = sprite;
    return sprite;
}

void Sprite::ClearAssetCache() {
    Cache().sprites.clear();
    Cache().slices.clear();
}

}  // namespace engine
