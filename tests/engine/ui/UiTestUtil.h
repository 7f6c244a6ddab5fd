#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace uitest {

// An object with an image, its rectangle centred on canvas point `centre` when its parent is
// the canvas (or on the parent's centre plus `centre` otherwise).
inline engine::Object* AddImage(engine::Engine& e, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                                engine::Color color = engine::Color::White(), engine::Object* parent = nullptr) {
    engine::Object* o = e.CreateObject(name, parent);
    o->rect.SetSize(size);
    engine::Vec2 origin = parent ? engine::Vec2{0, 0} : engine::Vec2{540, 960};
    o->transform.SetLocalPosition({centre.x - origin.x, centre.y - origin.y, 0});
    o->AddComponent<engine::Image>()->color = color;
    return o;
}

// Pixels of two pictures of one size whose channels differ by more than the tolerance.
inline int Differing(const engine::Texture& a, const engine::Texture& b, int tolerance) {
    int count = 0;
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    for (std::size_t i = 0; i < pa.size() && i < pb.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(pa[i + c]) - int(pb[i + c])) > tolerance) {
                ++count;
                break;
            }
    return count;
}

// A size x size texture, opaque inside a circle and transparent outside.
inline std::shared_ptr<engine::Texture> Disc(int size, engine::Color32 inside = {255, 255, 255, 255}) {
    auto t = engine::Texture::Create(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) t->SetPixel(x, y, inside);
        }
    return t;
}

// A 48x48 card: opaque within a transparent margin 4 texels wide, its corners rounded with a radius
// of 8 texels.
inline std::shared_ptr<engine::Texture> RoundedCard(engine::Color32 face = {240, 230, 200, 255}) {
    auto t = engine::Texture::Create(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            float dx = std::max({0.0f, 12.0f - (x + 0.5f), (x + 0.5f) - 36.0f});
            float dy = std::max({0.0f, 12.0f - (y + 0.5f), (y + 0.5f) - 36.0f});
            if (x >= 4 && x < 44 && y >= 4 && y < 44 && dx * dx + dy * dy <= 64) t->SetPixel(x, y, face);
        }
    return t;
}

inline engine::Color32 Pixel(const engine::Texture& canvas, engine::Vec2 p) {
    return canvas.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

}  // namespace uitest
