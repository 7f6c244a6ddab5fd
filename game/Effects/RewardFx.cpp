/*
 * Builds short reward effects out of tweens and keeps no state between calls. FlyCoins and FloatUp
 * create their own objects and destroy them when a tween completes, so the pointers they return
 * are good only until then. Pop animates an object the caller already has and leaves it alive.
 */
#include "game/Effects/RewardFx.h"

#include "engine/async/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/Text.h"

namespace game {

std::vector<engine::Object*> RewardFx::FlyCoins(const engine::Object& coin, engine::Object& parent, engine::Vec3 from,
                                                engine::Vec3 to, int count, int spread, float seconds) {
    std::vector<engine::Object*> coins;
    engine::Random& rng = engine::Engine::Current().Rng();
    for (int i = 0; i < count; ++i) {
        engine::Object* copy = engine::Instantiate(coin, &parent);
        // The upper bound is excluded, so a spread of 100 gives offsets from -100 to 99.
        int dx = rng.Range(-spread, spread);
        int dy = rng.Range(-spread, spread);
        copy->transform.SetPosition({from.x + dx, from.y + dy, from.z});
        copy->SetActive(true);
        engine::Tween::Move(*copy, to, seconds).OnComplete({copy, [copy] { copy->Destroy(); }});
        coins.push_back(copy);
    }
    return coins;
}

void RewardFx::Pop(engine::Object& target) {
    // A tween still running on the target could go on changing it against the new one, so a
    // repeated Pop starts afresh from zero.
    engine::Tween::Kill(target);
    target.transform.SetLocalScale({0, 0, 0});
    engine::Tween::Scale(target, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

engine::Object* RewardFx::FloatUp(const engine::Text& counter, const std::string& text, engine::Vec2 offset) {
    const engine::Object& at = counter.GetObject();
    engine::Object* label = engine::CreateObject("Gain", at.Parent());
    label->rect.SetSize({kFloatWidth, at.rect.Size().y});
    const engine::Vec3 from = at.transform.Position();
    label->transform.SetPosition({from.x + offset.x, from.y + offset.y, from.z});
    auto* gain = label->AddComponent<engine::Text>();
    gain->text = text;
    // The cast drops the fraction: a counter at size 36 gives 21.6, so the label uses 21.
    gain->fontSize = static_cast<int>(counter.fontSize * kFloatFontScale);
    gain->bold = true;
    gain->color = counter.color;
    gain->raycastTarget = false;
    // The start height is read after SetPosition, so the rise counts from the offset place. It
    // lasts as long as the fade, whose end destroys the label.
    engine::Tween::MoveLocalY(*label, label->transform.LocalPosition().y + kFloatRise, kFloatSeconds);
    engine::FadeTo(*gain, 0, kFloatSeconds).SetEase(engine::Ease::InQuad).OnComplete({label, [label] {
        label->Destroy();
    }});
    return label;
}

}  // namespace game
