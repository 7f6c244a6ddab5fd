#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

// The home page of the menu: the prop shop, the piggy bank, the daily check-in and play, the
// piggy-bank gauge and the number of the next level. The gauge and the number show the values of
// the moment the page started; the badge on the piggy bank says at every moment whether the bank
// is full enough to be emptied. Its buttons reach the panels through the menu's hub.
class MainPanel : public engine::Cloneable<MainPanel> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    engine::Button* shopBtn = nullptr;
    engine::Button* pigBtn = nullptr;
    engine::Button* dayBtn = nullptr;
    engine::Button* playBtn = nullptr;
    engine::Image* pigBar = nullptr;
    engine::Text* pigBarText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Object* pigFullBadge = nullptr;

private:
    void ShopClick();
    void PigClick();
    void DayClick();
    void PlayClick();
};

}  // namespace game
