#pragma once

#include "core/Generator.h"
#include "ui/Sprite.h"

#include <vector>

namespace assetgen {

// Paints the first UI kit: cream panels with a golden rim, chunky glossy buttons, a progress
// bar, a toast frame and the coin and star icons, all in one warm, rounded style, plus
// UI/slices.json with each sprite's 9-slice borders.
class UiKitPainter : public Generator {
public:
    enum class ButtonStyle { Primary, Secondary, Disabled };

    std::string Name() const override { return "ui kit"; }
    std::vector<GeneratedFile> Generate() const override;

    std::vector<Sprite> PaintAll() const;

    Sprite Panel() const;
    Sprite Button(ButtonStyle style) const;
    Sprite BarBackground() const;
    Sprite BarFill() const;
    Sprite Toast() const;
    Sprite Coin() const;
    Sprite Star(bool earned) const;
};

}  // namespace assetgen
