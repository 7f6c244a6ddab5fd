/*
 * Checks the music and effect switches and the pool of effect sources through the stored
 * preferences and the play history of the audio sources. The manager takes over the stored
 * switches when Instance first creates it, so a test that needs a certain preference has to store
 * it before that call.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Prefs.h"
#include "game/JigsawTools/MusicMgr.h"

using game::MusicMgr;

using MusicMgrTest = GameTest;

TEST_F(MusicMgrTest, FirstRunStoresBothSwitchesOn) {
    MusicMgr* m = MusicMgr::Instance();
    EXPECT_TRUE(engine::Prefs::Has(MusicMgr::kMusicMuteKey));
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt(MusicMgr::kSoundMuteKey, -1), 0);
    // The getters read the other way round from their names: true means the sound is on, while the
    // stored value for on is 0.
    EXPECT_TRUE(m->GetMusicMute());
    EXPECT_TRUE(m->GetSoundMute());
    EXPECT_EQ(m->SoundSources().size(), 8u);
}

TEST_F(MusicMgrTest, NineEffectsInARowWrapAroundThePool) {
    MusicMgr* m = MusicMgr::Instance();
    std::vector<int> used;
    for (int i = 0; i < 9; ++i) used.push_back(m->PlaySound("Click"));
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(m->SoundSources()[0]->GetHistory().playCount, 2);
    EXPECT_EQ(m->SoundSources()[0]->GetHistory().lastClip, "Sounds/Click");
    EXPECT_EQ(m->PlaySound("NoSuchSound"), -1);
}

TEST_F(MusicMgrTest, MutedEffectsPlayNothingUntilSwitchedBackOn) {
    MusicMgr* m = MusicMgr::Instance();
    m->SetSoundMute(true);
    // Repeated on purpose: the call sets the state and must not toggle it back.
    m->SetSoundMute(true);
    EXPECT_EQ(engine::Prefs::GetInt(MusicMgr::kSoundMuteKey), 1);
    EXPECT_FALSE(m->GetSoundMute());
    EXPECT_EQ(m->PlaySound("Coin"), -1);
    EXPECT_TRUE(m->SoundSources()[3]->Mute());
    m->SetSoundMute(false);
    EXPECT_EQ(m->PlaySound("Coin"), 0);
}

TEST_F(MusicMgrTest, StoredMusicOffSetsTheClipButPlaysNothing) {
    engine::Prefs::SetInt(MusicMgr::kMusicMuteKey, 1);
    MusicMgr* m = MusicMgr::Instance();
    m->PlayMusic("BGM", true);
    EXPECT_EQ(m->MusicSource()->clip->AssetPath(), "Sounds/BGM");
    EXPECT_EQ(m->MusicSource()->GetHistory().playCount, 0);
    // What the settings panel does when music is switched on.
    m->SetMusicMute(false);
    m->PlayMusic("BGM", true);
    // One play after both calls together, so switching on and asking for the clip do not start it
    // twice.
    EXPECT_EQ(m->MusicSource()->GetHistory().playCount, 1);
    EXPECT_TRUE(m->MusicSource()->GetHistory().loop);
    EXPECT_EQ(engine::Prefs::GetInt(MusicMgr::kMusicMuteKey), 0);
}
