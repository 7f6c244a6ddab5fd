#include <gtest/gtest.h>

#include <climits>

#include "IoFixture.h"
#include "engine/io/Prefs.h"
#include "engine/io/SaveStore.h"

using engine::Prefs;

namespace {
using PrefsTest = IoTest;
}  // namespace

TEST_F(PrefsTest, UnsetKeyGivesTheFallback) {
    EXPECT_FALSE(Prefs::Has("MusicMuteKey"));
    EXPECT_EQ(Prefs::GetInt("MusicMuteKey"), 0);
    EXPECT_EQ(Prefs::GetInt("MusicMuteKey", 7), 7);
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
    const std::pair<const char*, int> values[] = {
        {"MusicMuteKey", 1}, {"SoundMuteKey", 0}, {"Lowest", INT_MIN}, {"Highest", INT_MAX}};
    Prefs::SetInt("MusicMuteKey", 0);
    for (auto [key, value] : values) Prefs::SetInt(key, value);
    Restart();
    for (auto [key, value] : values) {
        EXPECT_TRUE(Prefs::Has(key)) << key;
        EXPECT_EQ(Prefs::GetInt(key, 12345), value) << key;
    }
}

TEST_F(PrefsTest, PreferencesAndRecordsDoNotShareKeys) {
    Prefs::SetInt("MusicMuteKey", 1);
    EXPECT_FALSE(engine::SaveStore::Exists("MusicMuteKey"));
    ASSERT_TRUE(engine::SaveStore::SaveText("SoundMuteKey", "1"));
    EXPECT_FALSE(Prefs::Has("SoundMuteKey"));
}
