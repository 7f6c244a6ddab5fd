/*
 * Opens the settings panel from the main menu and checks that its two switches agree with MusicMgr
 * in both directions, and that its links ask for the right web pages. The switches are read
 * through their Toggle components, the music through the play history of its audio source.
 * MusicMgr's getters and setters run opposite ways: SetMusicMute(true) turns the music off,
 * whereas GetMusicMute() is true while it is on, and the sound pair does the same.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/ui/Toggle.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/JigsawTools/WebPages.h"

using game::MusicMgr;

// Its own namespace, since the suites are compiled several to a unit.
namespace set_panel_test {
namespace {
constexpr const char* kPanel = "UI/SetPanel";
constexpr const char* kMusic = "UI/SetPanel/Card/MusicRow/Switch";
constexpr const char* kSound = "UI/SetPanel/Card/SoundRow/Switch";
}  // namespace

class SetPanelTest : public MenuTest {
protected:
    void OpenSettings() {
        // Dated today, so that no check-in is due when the menu opens.
        Data().SginDataTime = Today();
        OpenMenu();
        Tap("UI/MainPanel/SetBtn");
        ASSERT_TRUE(Active(kPanel));
    }
    bool On(const char* path) const { return engine->FindByPath(path)->GetComponent<engine::Toggle>()->IsOn(); }
    engine::AudioSource& Music() const { return *MusicMgr::Instance()->MusicSource(); }
};

TEST_F(SetPanelTest, MutedMusicShowsOffAndSwitchingItOnStoresThatAndStartsTheMusicAgain) {
    // Set before the panel opens, because the switches take their positions from the stored state
    // at that moment.
    MusicMgr::Instance()->SetMusicMute(true);
    MusicMgr::Instance()->StopMusic();
    OpenSettings();
    EXPECT_FALSE(On(kMusic));
    EXPECT_TRUE(On(kSound));
    EXPECT_FALSE(Music().IsPlaying());
    // A baseline, so that the tap can be shown to start the music exactly once.
    int plays = Music().GetHistory().playCount;

    Tap(kMusic);
    EXPECT_TRUE(On(kMusic));
    EXPECT_TRUE(MusicMgr::Instance()->GetMusicMute()) << "true while the music is on";
    EXPECT_EQ(Music().GetHistory().playCount, plays + 1);
    EXPECT_EQ(Music().GetHistory().lastClip, "Sounds/BGM");
    EXPECT_TRUE(Music().GetHistory().loop);

    Tap(kSound);
    EXPECT_FALSE(MusicMgr::Instance()->GetSoundMute());
    for (engine::AudioSource* effect : MusicMgr::Instance()->SoundSources()) EXPECT_TRUE(effect->Mute());
    Tap(kSound);
    EXPECT_TRUE(MusicMgr::Instance()->GetSoundMute());
}

TEST_F(SetPanelTest, OpeningAndClosingWithoutTouchingASwitchChangesNothing) {
    MusicMgr::Instance()->SetSoundMute(true);
    OpenSettings();
    int plays = Music().GetHistory().playCount;
    Tap("UI/SetPanel/Card/CloseBtn");
    EXPECT_FALSE(Active(kPanel));
    EXPECT_TRUE(MusicMgr::Instance()->GetMusicMute());
    EXPECT_FALSE(MusicMgr::Instance()->GetSoundMute());
    // Setting the switches to the stored state on opening must not count as a tap, which would
    // have started the music again.
    EXPECT_EQ(Music().GetHistory().playCount, plays);
    // Closed, the switches no longer act: flipping one from code stores nothing.
    engine->FindByPath(kMusic)->GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_TRUE(MusicMgr::Instance()->GetMusicMute());
}

TEST_F(SetPanelTest, TheLinksAskForThePrivacyAndTermsPagesOnTheirHosts) {
    OpenSettings();
    Tap("UI/SetPanel/Card/PrivacyBtn");
    EXPECT_EQ(engine::Application::LastRequestedUrl(), "https://www.example.com/Privacy_Policy_Pelora_Jigsaw.html");
    game::WebPages::SetTermsHost("legal.example.org");
    Tap("UI/SetPanel/Card/TermsBtn");
    EXPECT_EQ(engine::Application::LastRequestedUrl(), "https://legal.example.org/Terms_of_Use.html");
    EXPECT_TRUE(Active(kPanel)) << "the game stays where it is";
    // The host is static and outlives the test, so it is set again for whatever runs next.
    game::WebPages::SetTermsHost("terms.example.com");
}

}  // namespace set_panel_test
