#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class App;
class Driver;
class Engine;
class Sprite;
}  // namespace engine

// The game playing itself, level after level, through the automation driver and so through the
// same pointer path a player uses: from the loading scene to the menu, the picture choice (or the
// picture change of every fifth level), an offer taken, the board solved by dragging each piece
// onto the piece that rests on its home slot, the win collected, the result continued. After the
// last level it goes home and visits the album: the tiles must be the photos won, those of earlier
// runs as well, in catalogue order with their level numbers and hearts, then reversed; one photo
// is opened, liked (it must show in the liked view with its heart) and saved (the file must hold
// the photo's pixels). It prints one line per level and a JSON summary at the end, and can leave a
// picture of every panel it passes. It also times every frame on the wall clock, apart from the
// frames that open a scene, and the summary ends with the memory report of the driver's memory
// command as the run finished.
class Autoplay {
public:
    struct Options {
        int levels = 1;
        std::filesystem::path screenshotsDir;  // empty: no pictures
        // Headless, the canvas is drawn only for a screenshot unless this asks for every frame
        // (as a phone draws them), which puts the drawing into the frame timings.
        bool drawEveryFrame = false;
        std::ostream* out = nullptr;           // the level lines and the summary; stdout when null
        std::ostream* err = nullptr;           // why it stopped; stderr when null
    };

    struct Level {
        int level = 0;  // as the player counts (LevelId after the win): the first level is 1
        int photoType = 0;
        int photo = 0;
        int swaps = 0;
        int coins = 0;
        int pigCoin = 0;
        int giftStar = 0;
        int checkInDay = -1;  // the check-in day taken in the menu before this level; -1: none
        std::uint64_t residentKiB = 0;  // the process's memory in RAM once the level was won
        struct Unlock {
            int role = 0;
            int part = 0;
        };
        // The character parts unlocked in the character panel: the menu's guide before this
        // level, the gift of its result.
        std::vector<Unlock> unlocks;
    };

    Autoplay(engine::Engine& engine, engine::App& app, Options options);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Plays the levels; 0 when all were played, 1 when the game went somewhere the player would
    // not expect or a board's photo did not arrive (the message says where).
    int Run();

    const std::vector<Level>& Levels() const { return levels_; }
    nlohmann::json Summary() const;
    static std::string PhotoKind(int photoType);

private:
    struct Stop {
        std::string why;
    };

    void ReachMenu();
    // Takes the daily check-in when the menu offers it; the day taken, or -1.
    int TakeCheckIn();
    void OpenPictureChoice(const std::string& from);
    void TakeOffer(int level);
    void SolveBoard(Level& level);
    void CollectWin();
    void CloseResultPopups(Level& level);
    // Picks a card in the character panel when it is open, waits for the unlock to play and
    // closes the panel.
    void PickCard(Level& level);
    // Notes the photos the record had won before this run.
    void NoteWonBefore();
    void VisitAlbum();
    // The won photos the album's view of all photos shows, as kind/number/level, in its order.
    std::vector<std::string> AlbumTiles(bool liked) const;
    // The newest saved file must decode to the pixels of the photo shown.
    void SavedPhotoMatches(const engine::Sprite& shown);
    void Do(const std::string& command);
    bool Active(const std::string& path) const;
    // Runs frames until the test holds, at most this much virtual time.
    void WaitFor(const char* what, double seconds, const std::function<bool()>& holds);
    void Settle();
    void Shot(const std::string& name);
    void OnFrame(double wallSeconds);

    engine::Engine& engine_;
    engine::App& app_;
    Options options_;
    std::unique_ptr<engine::Driver> driver_;
    std::vector<Level> levels_;
    // A photo of the album: the level it was won at and whether it is liked.
    struct Won {
        int level = 0;
        bool liked = false;
    };
    // The photos won before this run, by kind and number.
    std::map<std::pair<int, int>, Won> wonBefore_;
    int shots_ = 0;
    int level_ = 0;
    std::string phase_ = "loading";

    // Frame timing: frames from the one that opens a scene until the new scene has started and
    // has nothing in flight count as that scene's load.
    long frames_ = 0;
    double wallSeconds_ = 0;
    double longestFrame_ = 0;
    std::string longestFramePhase_;
    int scenesSeen_ = 0;
    bool loading_ = false;
    struct SceneLoad {
        std::string scene;
        double seconds = 0;
    };
    std::vector<SceneLoad> sceneLoads_;
    nlohmann::json album_;
};
