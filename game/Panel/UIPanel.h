#pragma once

#include <any>
#include <string>

#include "engine/core/Component.h"

namespace game {

// Every screen and dialog: shown by activating its object, hidden by deactivating it. Each close
// may bring up an interstitial advertisement once the interstitial countdown has run out.
class UIPanel : public engine::Cloneable<UIPanel> {
public:
    // arg means what each panel makes of it; most are opened with nothing.
    virtual void Show(const std::any& arg = {});
    virtual void Hide();

    // The text form of a panel argument: strings as they are, numbers in decimal, else empty.
    static std::string ArgText(const std::any& arg);
};

}  // namespace game
