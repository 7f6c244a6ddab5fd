#pragma once

namespace game {

// The names of the music and the sound effects; each clip is the resource "Sounds/" + its name.
enum class Sounds { BGM = 0, Coin = 1, Click = 2, ClickProp = 3, Prop = 4, Drag = 5, NoDrag = 6, Win = 7, Fail = 8 };

// The name callers pass to MusicMgr ("BGM", "Click", ...).
constexpr const char* SoundName(Sounds sound) {
    switch (sound) {
    case Sounds::BGM: return "BGM";
    case Sounds::Coin: return "Coin";
    case Sounds::Click: return "Click";
    case Sounds::ClickProp: return "ClickProp";
    case Sounds::Prop: return "Prop";
    case Sounds::Drag: return "Drag";
    case Sounds::NoDrag: return "NoDrag";
    case Sounds::Win: return "Win";
    case Sounds::Fail: return "Fail";
    }
    return "";
}

}  // namespace game
