/*
 * Loads a skeleton file with its atlas into one shared object and finds bones, slots, attachments
 * and animations in it by name. LoadAsset goes through a cache keyed by path and turns a
 * SkeletonError into a log line and null, while Load does the reading and lets the error through.
 * The cache holds strong references, so a loaded skeleton and its textures live until the reset
 * hook clears it.
 */
#include "engine/anim/SkeletonData.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/anim/SkeletonError.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<SkeletonData>> cache;
    static bool hooked = false;
    if (!hooked) {
        // Registers the hook once, however often the cache is used.
        hooked = true;
        Engine::AddResetHook([] { cache.clear(); });
    }
    return cache;
}
}  // namespace

int SkeletonData::Slot::FindAttachment(std::string_view attachmentName) const {
    // The index returned is what a slot's attachment field holds; the first of several equal names
    // wins.
    for (std::size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == attachmentName) return int(i);
    return -1;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    auto file = AssetPaths::Resolve(path);
    std::ifstream in(file ? *file : std::filesystem::path(), std::ios::binary);
    // An unresolved path opens an empty one, which fails; both cases end in the same message.
    if (!file || !in) throw SkeletonError(path + ": file not found");
    std::stringstream text;
    text << in.rdbuf();
    std::string atlasPath = std::filesystem::path(path).replace_extension(".atlas").generic_string();
    auto data = std::make_shared<SkeletonData>(SkeletonJson::Read(text.str(), SkeletonAtlas::Load(atlasPath), path));
    data->assetPath_ = path;
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadAsset(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    try {
        auto data = Load(path);
        // Reached only when loading succeeded, so a failed path is tried, and logged, again on the
        // next call.
        cache[path] = data;
        return data;
    } catch (const SkeletonError& e) {
        Log::Error(std::string("Cannot load skeleton ") + e.what());
        return nullptr;
    }
}

std::size_t SkeletonData::CachedPageBytes() {
    // Different skeletons can hold the same texture, so pages are told apart by texture pointer,
    // not by name.
    std::set<const Texture*> pages;
    std::size_t bytes = 0;
    for (const auto& [path, data] : Cache())
        for (const SkeletonAtlas::Page& page : data->atlas.Pages())
            if (page.texture && pages.insert(page.texture.get()).second) bytes += page.texture->Pixels().size();
    return bytes;
}

int SkeletonData::FindBone(std::string_view boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return int(i);
    return -1;
}

// The pointer leads into the animations vector, so it is good only while this data lives and that
// vector is unchanged.
const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

}  // namespace engine
