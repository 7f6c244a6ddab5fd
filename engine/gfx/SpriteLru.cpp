/*
 * Keeps sprites by key in a list ordered from newest to oldest use, with an index of list
 * positions for lookup. Only idle sprites, those held by nothing else, count against the budget,
 * and the oldest of them go first. Trimming runs on adding and on a budget change, not when a
 * sprite falls idle.
 */
#include "engine/gfx/SpriteLru.h"

#include <iterator>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine {

std::shared_ptr<Sprite> SpriteLru::Use(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing moves the node without invalidating the iterator kept in the index.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->sprite;
}

std::shared_ptr<Sprite> SpriteLru::Peek(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second->sprite;
}

std::shared_ptr<Sprite> SpriteLru::Add(const std::string& key, std::shared_ptr<Sprite> sprite) {
    // A key already present keeps its sprite and the new one is dropped.
    if (std::shared_ptr<Sprite> held = Use(key)) return held;
    std::size_t bytes = BytesOf(*sprite);
    order_.push_front({key, std::move(sprite), bytes});
    index_.emplace(key, order_.begin());
    Trim();
    return order_.front().sprite;
}

void SpriteLru::Trim() {
    // The most recently used always stays, even alone over the budget: it is what was just asked for.
    std::size_t idle = IdleBytes();
    auto newest = order_.begin();
    // With a budget of 100 and, from newest, 60 idle, 30 in use and 50 idle, the 110 idle bytes
    // drop to 60 by removing the last.
    for (auto it = order_.end(); idle > budget_ && it != newest && std::prev(it) != newest;) {
        --it;
        if (InUse(*it)) continue;
        idle -= it->bytes;
        index_.erase(it->key);
        it = order_.erase(it);
    }
}

void SpriteLru::SetBudget(std::size_t bytes) {
    budget_ = bytes;
    Trim();
}

std::size_t SpriteLru::IdleBytes() const {
    std::size_t idle = 0;
    for (const Entry& e : order_)
        if (!InUse(e)) idle += e.bytes;
    return idle;
}

std::size_t SpriteLru::Bytes() const {
    std::size_t bytes = 0;
    for (const Entry& e : order_) bytes += e.bytes;
    return bytes;
}

void SpriteLru::Clear() {
    order_.clear();
    index_.clear();
}

std::size_t SpriteLru::BytesOf(const Sprite& sprite) {
    const std::shared_ptr<Texture>& texture = sprite.GetTexture();
    return texture ? texture->Pixels().size() : 0;
}

bool SpriteLru::InUse(const Entry& entry) {
    const std::shared_ptr<Texture>& texture = entry.sprite->GetTexture();
    // A count of one is the cache's own reference.
    return entry.sprite.use_count() > 1 || (texture && texture.use_count() > 1);
}

}  // namespace engine
