#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/gfx/Texture.h"

namespace engine {

// A rectangle of a texture in its pixels, lower-left corner (x, y), y up like the texture.
struct TextureRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const TextureRect&) const = default;
};

// 9-slice borders in sprite pixels: the corners keep their size, the edges and centre stretch.
struct SpriteBorder {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    bool Any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
};

// A picture to draw: a shared texture, the rectangle of it to show, the pivot and how many
// texture pixels make one canvas unit (100 pixels per unit draws one texture pixel per canvas pixel).
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, TextureRect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, SpriteBorder border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    // A sprite of the asset folder by its path without extension ("UI/panel" reads UI/panel.png,
    // or .jpg); borders come from slices.json of the same folder when it names the sprite. Loaded
    // once per path until the engine shuts down; null (and a log line) when missing.
    static std::shared_ptr<Sprite> LoadAsset(const std::string& path);
    static void ClearAssetCache();
    // Lets the cache forget the sprites right in an asset folder; those still drawn live on with
    // what draws them, the rest go. A later LoadAsset decodes them again.
    static void ForgetAssetsIn(const std::string& folder);
    // Reads and decodes the pictures of these sprite paths on the worker pool and caches them as
    // LoadAsset would, so that a prefab using them later builds without decoding on the main
    // thread. Paths already cached are skipped; each picture is a job in flight until cached.
    static void PreloadAssets(const std::vector<std::string>& paths);
    // The sprite paths of the pictures (.png, .jpg) right in an asset folder, sorted.
    static std::vector<std::string> AssetsIn(const std::string& folder);
    // The pixel bytes of the cached sprite assets by the top folder of their paths ("UI", "Levels").
    static std::vector<std::pair<std::string, std::size_t>> AssetBytesByFolder();

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const TextureRect& GetRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& Border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }
    // Size on the canvas at scale 1.
    Vec2 Size() const { return Vec2{rect_.width, rect_.height} * (100.0f / pixelsPerUnit_); }
    // Empty for sprites made at run time.
    const std::string& AssetPath() const { return assetPath_; }

    struct Token {};
    Sprite(Token, std::shared_ptr<Texture> texture, TextureRect rect, Vec2 pivot, float pixelsPerUnit, SpriteBorder border);

private:
    static std::shared_ptr<Sprite> CacheAsset(const std::string& path, std::shared_ptr<Texture> texture,
                                              const std::string& fileName);

    std::shared_ptr<Texture> texture_;
    TextureRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
    std::string assetPath_;
};

}  // namespace engine
