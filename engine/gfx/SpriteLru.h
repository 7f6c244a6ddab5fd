#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Sprite;

// Sprites by key, bounded by the bytes of their pixels. A sprite that something outside the
// cache still holds (an image showing it, a board cut from it) is in use: it stays, and its bytes
// are not counted. The budget is for the rest, and the least recently used of those go first.
class SpriteLru {
public:
    explicit SpriteLru(std::size_t budgetBytes) : budget_(budgetBytes) {}

    // The sprite, now the most recently used; null when the key is not held.
    std::shared_ptr<Sprite> Use(const std::string& key);
    // The same without counting as a use.
    std::shared_ptr<Sprite> Peek(const std::string& key) const;
    // Keeps the sprite as the most recently used unless the key is held already (the held one stays
    // and is returned), then trims to the budget.
    std::shared_ptr<Sprite> Add(const std::string& key, std::shared_ptr<Sprite> sprite);
    // Drops least recently used sprites that are not in use until the rest fit the budget; the
    // most recently used one always stays.
    void Trim();

    void SetBudget(std::size_t bytes);
    std::size_t Budget() const { return budget_; }
    // The bytes of the sprites not in use now, which the budget bounds.
    std::size_t IdleBytes() const;
    // The bytes of every sprite held, in use or not.
    std::size_t Bytes() const;
    std::size_t Count() const { return index_.size(); }
    void Clear();

    // The pixel bytes of the sprite's texture.
    static std::size_t BytesOf(const Sprite& sprite);

private:
    struct Entry {
        std::string key;
        std::shared_ptr<Sprite> sprite;
        std::size_t bytes;
    };
    static bool InUse(const Entry& entry);

    std::size_t budget_;
    std::list<Entry> order_;  // the most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine
