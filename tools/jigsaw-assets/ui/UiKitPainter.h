#pragma once

#include "core/Generator.h"
#include "core/Vec2.h"
#include "ui/Sprite.h"

#include <vector>

namespace assetgen {

// Paints the UI kit: cream panels with a golden rim, chunky glossy buttons, progress bars, a
// toast frame, the coin and star icons, the light button icons of the game scene (tip, extra
// steps, hint, shuffle, lock, pause) and the main menu's parts (tabs, switches, check-in tiles
// and marks, the photo frame), all in one warm, rounded style. The main menu's icons come from
// MenuIconPainter; UI/slices.json gives every sprite's 9-slice borders.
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
    Sprite PigBarFill() const;
    Sprite Toast() const;
    Sprite Coin() const;
    Sprite Star(bool earned) const;

    // 160 x 160 icons, light or golden on a dark outline, so they read on the blue and green buttons.
    Sprite TipIcon() const;
    Sprite StepIcon() const;
    Sprite HintIcon() const;
    Sprite RandomIcon() const;
    Sprite LockIcon() const;
    // Two arrows chasing each other round a blue badge: draw another photo.
    Sprite RerollIcon() const;
    Sprite PauseIcon() const;

    // The main menu's parts: the check-in marks (a taken day's tick, the glow behind the next
    // day), the bottom bar's tabs, the settings switches, a check-in day card and the frame
    // around the last photo won.
    Sprite Check() const;
    Sprite Glow() const;
    Sprite Tab(bool selected) const;
    Sprite Switch(bool on) const;
    Sprite DayTile() const;
    Sprite PhotoFrame() const;
    // The keyboard focus: a rounded golden band with a dark edge, stretched around a button.
    Sprite FocusRing() const;
    // The badge of a prop button with none left: a white "+" on green, "get more".
    Sprite PlusBadge() const;
    // The first board's teaching hand: a pointing hand whose fingertip lies at kHandTip (pixels
    // from the top-left), where the game puts the point it presses.
    static constexpr Vec2 kHandTip{48, 10};
    Sprite Hand() const;

};

}  // namespace assetgen
