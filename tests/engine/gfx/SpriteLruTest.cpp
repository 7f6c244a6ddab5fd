#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteLru.h"
#include "engine/gfx/Texture.h"

using engine::Sprite;
using engine::SpriteLru;

namespace {
// A sprite of side x side pixels: 4 bytes a pixel.
std::shared_ptr<Sprite> Picture(int side) { return Sprite::Create(engine::Texture::Create(side, side)); }
}  // namespace

TEST(SpriteLruTest, TheLeastRecentlyUsedGoFirstUntilTheRestFitTheBudgetInBytes) {
    // 8x8 is 256 bytes, 16x16 is 1024: a budget of 1600 holds one large and two small.
    SpriteLru cache(1600);
    cache.Add("a", Picture(8));
    cache.Add("b", Picture(16));
    cache.Add("c", Picture(8));
    EXPECT_EQ(cache.IdleBytes(), 1536u);
    ASSERT_TRUE(cache.Use("a"));  // now the most recently used
    cache.Add("d", Picture(8));   // 1792 bytes: the least recently used, b, goes
    EXPECT_FALSE(cache.Peek("b"));
    EXPECT_EQ(cache.Count(), 3u);
    cache.Add("e", Picture(16));  // 1792 again: c goes, then 1536 fits
    EXPECT_FALSE(cache.Peek("c"));
    EXPECT_TRUE(cache.Peek("a") && cache.Peek("d") && cache.Peek("e"));
    EXPECT_EQ(cache.IdleBytes(), 1536u);
    // Peek is no use: a, peeked but not used since d, goes before d.
    cache.Peek("a");
    cache.SetBudget(1300);
    EXPECT_FALSE(cache.Peek("a"));
    EXPECT_TRUE(cache.Peek("d"));
}

TEST(SpriteLruTest, ASpriteHeldElsewhereStaysAndIsNotCounted) {
    SpriteLru cache(1024);
    std::shared_ptr<Sprite> shown = cache.Add("shown", Picture(16));
    // The same texture in another sprite (a piece cut from the photo) holds it too.
    auto photo = Picture(16);
    auto piece = Sprite::Create(photo->GetTexture());
    cache.Add("cut", photo);
    photo.reset();
    cache.Add("idle", Picture(16));
    cache.Add("newest", Picture(16));
    EXPECT_TRUE(cache.Peek("shown"));
    EXPECT_TRUE(cache.Peek("cut"));
    EXPECT_FALSE(cache.Peek("idle"));
    EXPECT_TRUE(cache.Peek("newest"));
    EXPECT_EQ(cache.IdleBytes(), 1024u);
    // Once let go, the old ones are idle and go at the next trim.
    shown.reset();
    piece.reset();
    cache.Trim();
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_TRUE(cache.Peek("newest"));
}

TEST(SpriteLruTest, AddingAKeyHeldAlreadyKeepsTheHeldSprite) {
    SpriteLru cache(1 << 20);
    auto first = cache.Add("a", Picture(8));
    EXPECT_EQ(cache.Add("a", Picture(8)), first);
    EXPECT_EQ(cache.Count(), 1u);
}
