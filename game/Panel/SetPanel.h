#pragma once

#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace game {

// Settings: the music and sound-effect switches and the links to the privacy policy and the terms
// of use. The switches show the stored state when the panel opens and act only while it is open.
class SetPanel : public engine::Cloneable<SetPanel, UIPanel> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void Show(const std::any& arg = {}) override;
    void Hide() override;

    void MusicToggleChanged(bool on);
    void SoundToggleChanged(bool on);

    engine::Button* hideBtn = nullptr;
    engine::Button* privacyBtn = nullptr;
    engine::Button* termsBtn = nullptr;
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* soundToggle = nullptr;

private:
    void PrivacyClick();
    void TermsClick();
};

}  // namespace game
