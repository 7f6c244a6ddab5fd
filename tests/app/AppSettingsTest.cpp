/*
 * Checks AppSettings::Parse from three sides: the fields each flag fills, the values that hold
 * without flags, and the argument lists it refuses. A refusal gives a result that tests false and
 * leaves its reason in the error string.
 */
#include <gtest/gtest.h>

#include "app/AppSettings.h"

// Takes several calls because --autoplay and --script exclude each other, as the last case of
// RejectsWhatItCannotUse shows.
TEST(AppSettingsTest, ReadsEveryFlag) {
    std::string error;
    auto s = AppSettings::Parse({"--headless", "--script", "-", "--seconds", "2.5", "--data-dir", "/tmp/d",
                                 "--content-url", "http://host:1", "--assets", "a/b", "--seed", "42"},
                                error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->headless);
    EXPECT_EQ(s->script, "-");
    EXPECT_DOUBLE_EQ(s->seconds, 2.5);
    EXPECT_EQ(s->dataDir, "/tmp/d");
    EXPECT_EQ(s->contentUrl, "http://host:1");
    EXPECT_EQ(s->assetsDir, "a/b");
    EXPECT_EQ(s->seed, 42u);

    s = AppSettings::Parse({"--autoplay", "6", "--screenshots", "shots", "--draw-every-frame"}, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->autoplay, 6);
    EXPECT_EQ(s->screenshotsDir, "shots");
    EXPECT_TRUE(s->drawEveryFrame);

    s = AppSettings::Parse({"--version"}, error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->version);
    EXPECT_FALSE(s->help);
}

TEST(AppSettingsTest, DefaultsWithoutFlags) {
    std::string error;
    auto s = AppSettings::Parse({}, error);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->headless);
    EXPECT_TRUE(s->script.empty());
    EXPECT_EQ(s->contentUrl, AppSettings::DefaultContentUrl());
    // The comparison above would also pass if both addresses were empty.
    EXPECT_FALSE(s->contentUrl.empty());
    EXPECT_EQ(s->seed, 0u);
}

TEST(AppSettingsTest, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        // A piece of text the error has to contain: the flag, the refused value or the limit.
        const char* mentions;
    };
    // Covers unknown flags, missing or malformed values, limits and combinations. A flag after
    // --script does not count as its value, though "-" does; 86400.5 seconds is just over a day;
    // --screenshots and --draw-every-frame are refused without --autoplay.
    for (const Case& c : {Case{{"--fullscreen"}, "--fullscreen"}, Case{{"--script"}, "--script"},
                          Case{{"--script", "--headless"}, "--script"}, Case{{"--seconds", "soon"}, "soon"},
                          Case{{"--seconds", "-1"}, "-1"}, Case{{"--seconds", "0"}, "--seconds"},
                          Case{{"--seconds", "1e308"}, "a day"}, Case{{"--seconds", "86400.5"}, "86400.5"},
                          Case{{"--seed", "12x"}, "12x"}, Case{{"--seed", "-3"}, "-3"},
                          Case{{"--autoplay", "0"}, "--autoplay"}, Case{{"--autoplay", "201"}, "201"},
                          Case{{"--screenshots", "d"}, "--autoplay"}, Case{{"--draw-every-frame"}, "--autoplay"},
                          Case{{"--autoplay", "2", "--script", "-"}, "--script"}}) {
        std::string error;
        EXPECT_FALSE(AppSettings::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
