/*
 * Plays clips through audio sources on a real engine and judges the result by asking the device
 * for channel states, channel volumes and its log of plays. The fixture writes its clips into a
 * temporary folder and makes that the asset root, which clip paths are relative to. The driver is
 * chosen by an environment variable, so it has to be set before the device opens. Clips end in
 * real time, not engine time, so a test that needs an ending waits on the wall clock, while the
 * others use clips long enough to be still playing when checked.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>

#include "EngineFixture.h"
#include "SoundFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/AssetPaths.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

namespace {

namespace fs = std::filesystem;

// A fresh engine on the dummy audio driver, with an asset folder of its own holding a few clips.
class AudioTest : public EngineTest {
protected:
    // The old root is saved first, because the asset root is shared by the whole process and the
    // destructor has to put it back.
    AudioTest() : previousRoot_(engine::AssetPaths::Root()) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("jigsaw-audio-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run with the same process id may have left files here that would change what
        // a clip path finds.
        fs::remove_all(root_);
        WriteWav(root_ / "Sounds/Click.wav", 0.5);
        WriteWav(root_ / "Sounds/BGM.wav", 3.0);
        WriteWav(root_ / "Sounds/Win.wav", 3.0);
        WriteWav(root_ / "Sounds/Tick.wav", 0.05);
        engine::AssetPaths::SetRoot(root_);
    }
    ~AudioTest() override {
        // The base class would release these after this body, when the folder is already gone, so
        // they are released here first.
        app.reset();
        engine.reset();
        engine::AssetPaths::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }

    AudioDevice& Device() { return AudioDevice::Of(*engine); }

    // Without an owner the source gets an object of its own; passing one puts several sources on
    // the same object or lets the test destroy it later.
    AudioSource* Source(const char* clipPath, engine::Object* owner = nullptr) {
        if (!owner) owner = engine->CreateObject("Speaker");
        auto* source = owner->AddComponent<AudioSource>();
        source->clip = AudioClip::LoadAsset(clipPath);
        return source;
    }

    // The mixer plays in real time even on the dummy driver; waits for a clip to end by itself.
    static bool WaitUntilSilent(const AudioSource& source) {
        // The limit turns a source that never ends into a failed check instead of a hanging test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Asked once more, so that a clip ending right at the deadline still counts as silent.
        return !source.IsPlaying();
    }

    fs::path root_;

private:
    fs::path previousRoot_;
};

}  // namespace

TEST_F(AudioTest, ClipIsFoundByPathWithoutExtensionDecodedOnceAndShared) {
    auto clip = AudioClip::LoadAsset("Sounds/Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->AssetPath(), "Sounds/Click");
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
    // Compares pointers: the second load returns the same clip object, not an equal copy.
    EXPECT_EQ(AudioClip::LoadAsset("Sounds/Click"), clip);
    EXPECT_TRUE(Device().IsOpen());
    EXPECT_EQ(Device().DriverName(), "dummy");
}

TEST_F(AudioTest, OggClipIsDecodedAndPreferredOverAWavOfTheSameName) {
    // The two files differ in length, so the length of the loaded clip tells which one was chosen.
    WriteOgg(root_ / "Sounds/Theme.ogg", 0.5);
    WriteWav(root_ / "Sounds/Theme.wav", 1.5);
    auto clip = AudioClip::LoadAsset("Sounds/Theme");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 0.02);
    AudioSource* source = Source("Sounds/Theme");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, MissingRefusedOrBrokenClipIsNullWithOneLogLine) {
    std::ofstream(root_ / "Sounds/Broken.wav") << "RIFF, but not really";
    // In turn: no such file, a file that can't be decoded, a path that climbs out of the root, and
    // an absolute path.
    for (const char* path : {"Sounds/Nope", "Sounds/Broken", "../Sounds/Click", "/Sounds/Click"}) {
        // A new capture for each path, so the single line counted below belongs to that path.
        engine::LogCapture log;
        EXPECT_EQ(AudioClip::LoadAsset(path), nullptr) << path;
        EXPECT_EQ(log.Lines().size(), 1u) << path;
    }
    // A clip that appears later is still found: failures are not remembered.
    WriteWav(root_ / "Sounds/Nope.wav", 0.1);
    EXPECT_NE(AudioClip::LoadAsset("Sounds/Nope"), nullptr);
}

TEST_F(AudioTest, PlayCutsWhatTheSourceWasPlayingAndStopSilencesIt) {
    AudioSource* source = Source("Sounds/BGM");
    auto win = AudioClip::LoadAsset("Sounds/Win");
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Device().PlayingClip(source->Channel()), source->clip.get());

    // Play follows without a Stop, so the new clip has to replace the running one on the same
    // channel.
    source->clip = win;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Device().PlayingClip(source->Channel()), win.get());

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());

    EXPECT_EQ(source->GetHistory().lastClip, "Sounds/Win");
    // The three plays are BGM, Win, and Win again after the Stop; stopping neither adds to nor
    // resets the count.
    EXPECT_EQ(source->GetHistory().playCount, 3);
    // Must hold before the log is indexed below, hence the assertion that ends the test.
    ASSERT_EQ(Device().Plays().size(), 3u);
    EXPECT_EQ(Device().Plays()[0].clip, "Sounds/BGM");
    EXPECT_EQ(Device().Plays()[2].clip, "Sounds/Win");
    for (const auto& play : Device().Plays()) EXPECT_EQ(play.channel, source->Channel());
}

TEST_F(AudioTest, PlayLogOfALongRunKeepsTheNewestPlays) {
    AudioSource* click = Source("Sounds/Click");
    AudioSource* win = Source("Sounds/Win");
    // Ten plays over the limit, so the log has to drop old entries.
    for (std::size_t i = 0; i < AudioDevice::kPlayLogLimit + 10; ++i) click->Play();
    win->Play();
    const auto& plays = Device().Plays();
    // The bounds are loose on purpose: the log may discard old plays in blocks, as long as at
    // least half the limit remains.
    EXPECT_LE(plays.size(), AudioDevice::kPlayLogLimit);
    EXPECT_GE(plays.size(), AudioDevice::kPlayLogLimit / 2);
    EXPECT_EQ(plays.back().clip, "Sounds/Win");
    EXPECT_EQ(plays[plays.size() - 2].clip, "Sounds/Click");
    // The source's own count is not cut along with the device's log.
    EXPECT_EQ(click->GetHistory().playCount, static_cast<int>(AudioDevice::kPlayLogLimit + 10));
}

TEST_F(AudioTest, ShortClipEndsByItselfUnlessItLoops) {
    AudioSource* once = Source("Sounds/Tick");
    AudioSource* looped = Source("Sounds/Tick");
    looped->loop = true;
    once->Play();
    looped->Play();
    // Both sources started the same 0.05 s clip, so once the first has ended, the other is playing
    // only because it loops.
    EXPECT_TRUE(WaitUntilSilent(*once));
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_TRUE(looped->GetHistory().loop);
    EXPECT_FALSE(once->GetHistory().loop);
}

TEST_F(AudioTest, MuteSilencesAPlayingSourceAtOnceAndIsRecorded) {
    AudioSource* source = Source("Sounds/BGM");
    source->Play();
    // Channel volume runs from 0 to 128, which is full volume.
    EXPECT_EQ(Device().ChannelVolume(source->Channel()), 128);

    source->SetMute(true);
    EXPECT_EQ(Device().ChannelVolume(source->Channel()), 0);
    EXPECT_TRUE(source->IsPlaying()) << "a muted source goes on playing, silently";
    EXPECT_TRUE(source->GetHistory().muted);

    // A volume set while muted is remembered but not heard; after unmuting it shows as 0.5 * 128 =
    // 64.
    source->SetVolume(0.5f);
    EXPECT_EQ(Device().ChannelVolume(source->Channel()), 0);
    source->SetMute(false);
    EXPECT_EQ(Device().ChannelVolume(source->Channel()), 64);
    EXPECT_FALSE(source->GetHistory().muted);

    // Played while muted: silent from the first sample, and the device's log says so.
    source->SetMute(true);
    source->Play();
    EXPECT_EQ(Device().ChannelVolume(source->Channel()), 0);
    ASSERT_EQ(Device().Plays().size(), 2u);
    // The log holds the state at the time of each play, so the later mute does not change the
    // first entry.
    EXPECT_FALSE(Device().Plays()[0].muted);
    EXPECT_TRUE(Device().Plays()[1].muted);
}

TEST_F(AudioTest, NineSourcesPlayTogetherOnChannelsOfTheirOwn) {
    engine::Object* manager = engine->CreateObject("MusicMgr");
    std::vector<AudioSource*> sources;
    // All nine sources sit on one object, so channels have to be given out per source and not per
    // object.
    for (int i = 0; i < 9; ++i) sources.push_back(Source(i == 8 ? "Sounds/BGM" : "Sounds/Win", manager));
    // The channels are read before anything plays: a source has its channel from the start. The
    // set would shrink if two shared one.
    std::set<int> channels;
    for (AudioSource* s : sources) channels.insert(s->Channel());
    EXPECT_EQ(channels.size(), 9u);

    // All are started before any is checked, so a source that cut off an earlier one would be
    // noticed.
    for (AudioSource* s : sources) s->Play();
    for (AudioSource* s : sources) EXPECT_TRUE(s->IsPlaying()) << "channel " << s->Channel();
    sources[3]->SetMute(true);
    for (AudioSource* s : sources) EXPECT_EQ(Device().ChannelVolume(s->Channel()), s == sources[3] ? 0 : 128);
}

TEST_F(AudioTest, DestroyedSourceFallsSilentAndItsChannelIsReused) {
    engine::Object* speaker = engine->CreateObject("Speaker");
    AudioSource* doomed = Source("Sounds/BGM", speaker);
    AudioSource* survivor = Source("Sounds/Win");
    // Leaves the channel at volume 0, so the check at the end can tell whether the next user
    // inherits it.
    doomed->SetMute(true);
    doomed->Play();
    survivor->Play();
    // Read now, because the source can't be asked once its object is destroyed.
    int freed = doomed->Channel();

    speaker->Destroy();
    // One frame lets the destruction finish.
    Frames(1);
    EXPECT_FALSE(Device().IsPlaying(freed));
    EXPECT_TRUE(survivor->IsPlaying());

    AudioSource* next = Source("Sounds/Click");
    EXPECT_EQ(next->Channel(), freed);
    EXPECT_EQ(Device().ChannelVolume(freed), 128) << "the mute of the old source must not carry over";
}

TEST_F(AudioTest, CopiedSourceKeepsItsSettingsButGetsAChannelAndHistoryOfItsOwn) {
    engine::Object* original = engine->CreateObject("Speaker");
    AudioSource* source = Source("Sounds/Win", original);
    source->loop = true;
    source->SetMute(true);
    source->SetVolume(0.25f);
    // The original is playing when it is copied, so a copied play state or count would show up
    // below.
    source->Play();

    auto* copy = engine->Instantiate(*original)->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip, source->clip);
    EXPECT_TRUE(copy->loop);
    EXPECT_TRUE(copy->Mute());
    EXPECT_FLOAT_EQ(copy->Volume(), 0.25f);
    EXPECT_NE(copy->Channel(), source->Channel());
    // Being different is not enough: a negative number would mean that the copy has no usable
    // channel.
    EXPECT_GE(copy->Channel(), 0);
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(copy->GetHistory().playCount, 0);
}

TEST_F(AudioTest, InactiveObjectStopsItsSource) {
    AudioSource* source = Source("Sounds/BGM");
    source->Play();
    source->GetObject().SetActive(false);
    // No frame runs in between, so the sound has to stop within SetActive itself.
    EXPECT_FALSE(source->IsPlaying());
}

// ALSA itself prints its errors on standard error (a missing card, an unknown default device):
// on a machine without a sound card, the fallback's one line is all that shows, and ALSA's own
// lines go to the debug log.
TEST_F(AudioTest, WithoutASoundCardAlsaPrintsNothingAndTheFallbackSaysSoOnce) {
    bool haveAlsa = false;
    // Lists the drivers built into SDL, whether or not they work on this machine.
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) haveAlsa = haveAlsa || std::string(SDL_GetAudioDriver(i)) == "alsa";
    if (!haveAlsa) GTEST_SKIP() << "SDL was built without ALSA";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Drops a value set by code, so that SDL goes back to the environment variable just changed.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    engine::LogCapture log;
    // Standard error into a file while the output opens.
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    // Text still buffered has to go to the real standard error before the switch.
    std::fflush(stderr);
    // A library may write straight to the descriptor, so the redirection is done there and a
    // duplicate is kept for restoring it.
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(captured), STDERR_FILENO);
    const bool opened = Device().Open();
    // Flushed while still redirected, or buffered output would escape the capture.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string printed;
    std::rewind(captured);
    // The character is held in an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(captured)) != EOF;) printed += static_cast<char>(c);
    std::fclose(captured);
    // Restored before the skip below can leave the test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (Device().DriverName() == "alsa") GTEST_SKIP() << "this machine has a sound card";
    EXPECT_TRUE(opened);
    EXPECT_EQ(Device().DriverName(), "dummy");
    EXPECT_EQ(printed, "");
    // Warnings and errors are added up, so the fallback may use either level but must speak once.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("using the dummy driver"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);
}

TEST_F(AudioTest, WithoutASoundCardTheDummyDriverTakesOverAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // Capturing starts before the first source exists, so it covers the opening of the device
    // whichever call below causes it.
    engine::LogCapture log;
    AudioSource* first = Source("Sounds/Click");
    AudioSource* second = Source("Sounds/Win");
    first->Play();
    second->Play();
    EXPECT_TRUE(Device().IsOpen());
    EXPECT_EQ(Device().DriverName(), "dummy");
    EXPECT_TRUE(second->IsPlaying());
    // Two sources were created and played, yet the fallback is reported once for the device, not
    // once for each.
    EXPECT_EQ(log.Count("using the dummy driver"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
