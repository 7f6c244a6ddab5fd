#pragma once

#include "core/Rgba.h"
#include "core/Vec2.h"
#include "image/Canvas.h"
#include "image/Paint.h"
#include "image/Shape.h"

// The look every UI painter shares: one warm palette and the few drawing moves the sprites are
// built from, so a sprite added later cannot drift from the rest of the kit.
namespace assetgen::kit {

// Warm golds and creams; every colour has a darker partner for rims and lips.
inline constexpr Rgba kCreamTop = Rgba::Hex(0xFFF9EA);
inline constexpr Rgba kCreamBottom = Rgba::Hex(0xFCE8C4);
inline constexpr Rgba kRimTop = Rgba::Hex(0xFBC04A);
inline constexpr Rgba kRimBottom = Rgba::Hex(0xE58A1F);
inline constexpr Rgba kRimDark = Rgba::Hex(0xB8641A);
inline constexpr Rgba kGoldLight = Rgba::Hex(0xFFE772);
inline constexpr Rgba kGold = Rgba::Hex(0xFFBE2E);
inline constexpr Rgba kGoldDeep = Rgba::Hex(0xE8901A);
inline constexpr Rgba kGoldShade = Rgba::Hex(0xD97F12);
inline constexpr Rgba kGoldOutline = Rgba::Hex(0xB0600E);
inline constexpr Rgba kShadow = Rgba::Black(0.30f);

// The light icons: white faces shaded toward a cool grey, a navy ink outline and warm accents.
inline constexpr int kIconSize = 160;
inline constexpr float kIconOutline = 5;
inline constexpr Rgba kInk = Rgba::Hex(0x1F2D4A);
inline constexpr Rgba kFaceTop = Rgba::White();
inline constexpr Rgba kFaceBottom = Rgba::Hex(0xD4E0EE);
inline constexpr Rgba kFaceShade = Rgba::Hex(0xA9BBD2);

// A gloss that fades out downward, for the lit top of rounded objects.
Paint Gloss(float top, float bottom, float alpha);

// A rounded, slightly fat five-point star; tips are rounded by growing a smaller star.
Shape RoundStar(Vec2 center, float outer, float roundness);

// A rod with round ends from a to b.
Shape Capsule(Vec2 a, Vec2 b, float radius);

// A union that blends the two edges over about k pixels, so joins come out filleted, not creased.
Shape SmoothUnion(const Shape& a, const Shape& b, float k);

// What every light icon stands on: a soft shadow and the ink outline around its whole silhouette.
void IconBase(Canvas& canvas, const Shape& silhouette);

// A face lit from above: a gradient and a darker band along its lower edge that rounds it off.
void Face(Canvas& canvas, const Shape& face, float top, float bottom, Rgba topColor, Rgba bottomColor, Rgba shade);
void LightFace(Canvas& canvas, const Shape& face, float top, float bottom);

// A tick in the green of the primary button, on a dark green rim: the kit's mark for "done".
void GreenTick(Canvas& canvas, const Shape& tick, float top, float bottom);

// A white glint: a slanted ellipse toward the upper left of a glossy part.
void Glint(Canvas& canvas, Vec2 at, Vec2 radii, float alpha);

}  // namespace assetgen::kit
