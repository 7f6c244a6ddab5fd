#pragma once

#include "core/Generator.h"
#include "ui/Sprite.h"

#include <vector>

namespace assetgen {

// Paints the first UI kit: cream panels with a golden rim, chunky glossy buttons, a progress
// bar, a toast frame, the coin and star icons and the light button icons (tip, extra steps,
// hint, shuffle, lock, pause), all in one warm, rounded style, plus UI/slices.json with each
// sprite's 9-slice borders.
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

    // 160 x 160 icons, light or golden on a dark outline, so they read on the blue and green buttons.
    Sprite TipIcon() const;
    Sprite StepIcon() const;
    Sprite HintIcon() const;
    Sprite RandomIcon() const;
    Sprite LockIcon() const;
    Sprite PauseIcon() const;
};

}  // namespace assetgen
