/*
 * Connects the music and sound switches to MusicMgr and two buttons to web pages. The buttons get
 * their listeners once, in OnCreate, while the switches get theirs in Show and lose them in Hide,
 * so each Show has to be followed by a Hide before the next one.
 */
#include "game/Panel/SetPanel.h"

#include "engine/core/Binder.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/JigsawTools/WebPages.h"

namespace game {

void SetPanel::Bind(engine::Binder& b) {
    b("hideBtn", hideBtn);
    b("privacyBtn", privacyBtn);
    b("termsBtn", termsBtn);
    b("musicToggle", musicToggle);
    b("soundToggle", soundToggle);
}

void SetPanel::OnCreate() {
    if (hideBtn) hideBtn->AddListener({this, &SetPanel::Hide});
    if (privacyBtn) privacyBtn->AddListener({this, &SetPanel::PrivacyClick});
    if (termsBtn) termsBtn->AddListener({this, &SetPanel::TermsClick});
}

void SetPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    MusicMgr* music = MusicMgr::Instance();
    // The stored state first, then the handlers, so that showing it does not act on the audio.
    if (musicToggle) {
        musicToggle->SetIsOnWithoutNotify(music->GetMusicMute());
        musicToggle->onValueChanged.AddListener({this, &SetPanel::MusicToggleChanged});
    }
    if (soundToggle) {
        soundToggle->SetIsOnWithoutNotify(music->GetSoundMute());
        soundToggle->onValueChanged.AddListener({this, &SetPanel::SoundToggleChanged});
    }
    JigsawAdMgr::Instance()->CloseMinAd();
    JigsawAdMgr::Instance()->OpenMinAd();
}

void SetPanel::Hide() {
    UIPanel::Hide();
    // Show adds the handlers anew each time; left in place, they would run twice per change after
    // the second opening. This clears every listener of the switch, including any added elsewhere.
    if (musicToggle) musicToggle->onValueChanged.RemoveAllListeners();
    if (soundToggle) soundToggle->onValueChanged.RemoveAllListeners();
    JigsawAdMgr::Instance()->CloseMinAd();
}

void SetPanel::MusicToggleChanged(bool on) {
    MusicMgr* music = MusicMgr::Instance();
    // The mute flag is the opposite of the switch, and it is stored before the music is started or
    // stopped, so playback begins with the flag already cleared.
    music->SetMusicMute(!on);
    if (on)
        music->PlayMusic(SoundName(Sounds::BGM), true);
    else
        music->StopMusic();
}

// Only the flag changes here; unlike the music, no track has to be started or stopped.
void SetPanel::SoundToggleChanged(bool on) { MusicMgr::Instance()->SetSoundMute(!on); }

void SetPanel::PrivacyClick() { engine::Application::OpenURL(WebPages::PrivacyUrl()); }
void SetPanel::TermsClick() { engine::Application::OpenURL(WebPages::TermsUrl()); }

}  // namespace game
