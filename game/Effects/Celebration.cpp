/*
 * Play creates the bits as children of this object and queues all their tweens at once, then
 * returns without waiting. Start delays stagger the bits, and each one destroys itself when its
 * fade completes, between 1.85 and 2 seconds after the call. Flying keeps no counter but looks at
 * the children.
 */
#include "game/Effects/Celebration.h"

#include "engine/async/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"

namespace game {

namespace {
constexpr engine::Color kPaper[] = {{1.0f, 0.82f, 0.25f, 1}, {0.95f, 0.36f, 0.42f, 1}, {0.36f, 0.72f, 0.95f, 1},
                                    {0.48f, 0.86f, 0.46f, 1}, {0.78f, 0.52f, 0.95f, 1}, {1, 1, 1, 1}};
}  // namespace

void Celebration::Play() {
    engine::Random& rng = GetEngine().Rng();
    for (int i = 0; i < kPieces; ++i) {
        engine::Object* bit = engine::CreateObject("Confetti", &GetObject());
        bit->rect.SetSize({rng.Range(14.0f, 24.0f), rng.Range(24.0f, 40.0f)});
        bit->transform.SetLocalRotation({0, 0, rng.Range(0.0f, 360.0f)});
        auto* paper = bit->AddComponent<engine::Image>();
        // Cycles through the six colours, so 70 pieces use the first four 12 times and the last
        // two 11 times.
        paper->color = kPaper[i % std::size(kPaper)];
        paper->raycastTarget = false;
        // Out of the middle in every direction, mostly upwards, then down with a spin and a fade.
        engine::Vec3 burst{rng.Range(-520.0f, 520.0f), rng.Range(-120.0f, 620.0f), 0};
        float fall = rng.Range(700.0f, 1100.0f);
        float delay = rng.Range(0.0f, 0.15f);
        engine::Tween::MoveLocal(*bit, burst, kBurstSeconds).SetDelay(delay).SetEase(engine::Ease::OutCubic);
        // Moves y alone, from the moment the burst ends, so the sideways spread is kept; a burst
        // to 100 with a fall of 900 ends at -800.
        engine::Tween::MoveLocalY(*bit, burst.y - fall, kFallSeconds)
            .SetDelay(delay + kBurstSeconds)
            .SetEase(engine::Ease::InQuad);
        engine::Tween::RotateLocal(*bit, {0, 0, rng.Range(-720.0f, 720.0f)}, kBurstSeconds + kFallSeconds)
            .SetDelay(delay);
        // Fades over the second half of the fall and ends with it, so the bit is already
        // transparent when it is destroyed.
        engine::FadeTo(*paper, 0, kFallSeconds / 2)
            .SetDelay(delay + kBurstSeconds + kFallSeconds / 2)
            .OnComplete({bit, [bit] { bit->Destroy(); }});
    }
}

int Celebration::Flying() const {
    int n = 0;
    for (int i = 0; i < GetObject().ChildCount(); ++i) n += !GetObject().Child(i)->IsDestroyed();
    return n;
}

}  // namespace game
