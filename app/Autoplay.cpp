/*
 * Plays the game through driver commands, checks what it shows and reports the result. Run is the
 * one path through the code: menu, levels, album, summary. Its steps tap or drag with Do, wait
 * with WaitFor or Settle, and read the game's own objects to see whether the step worked. A step
 * that finds something unexpected throws Stop, which Run catches and turns into a message and exit
 * code 1. The steps share phase_ and level_, which label that message, the screenshots and the
 * slowest frame. Meanwhile OnFrame, hooked into the app, times the frames that the steps cause to
 * run.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <utility>

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/HostWait.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Application.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"
#include "game/Panel/ChangePanelPaths.h"
#include "game/Panel/CheckInPanel/CheckInPanelPaths.h"
#include "game/Panel/DynamicRolePanel/DynamicRolePanelPaths.h"
#include "game/Panel/GetPropPanelPaths.h"
#include "game/Panel/JigsawMarkPanelPaths.h"
#include "game/Panel/LevelResultPanelPaths.h"
#include "game/Panel/LosePanelPaths.h"
#include "game/Panel/MainPanelPaths.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PhotoPanel/AlbumItem.h"
#include "game/Panel/PhotoPanel/PhotoPanel.h"
#include "game/Panel/PhotoPanel/PhotoPanelPaths.h"
#include "game/Panel/PhotoPanel/ShowPhotoPanel.h"
#include "game/Panel/PhotoPanel/ShowPhotoPanelPaths.h"
#include "game/Panel/PhotoSaver.h"
#include "game/Panel/SelectWomanPanelPaths.h"
#include "game/Panel/WinPanelPaths.h"

namespace {
// TakeOffer counts through this many offers and starts again: level 4 gives (4 - 1) % 4 + 1 = 4,
// level 6 gives 2.
constexpr int kOffers = 4;

// Null while there is no GameManager or it has no board. Callers ask again after running frames
// instead of keeping the pointer, since the board can go away in between.
game::GamePlay* Board() { return game::GameManager::Ins ? game::GameManager::Ins->gamePlay : nullptr; }

// Rounds to hundredths of a millisecond: 0.0166667 s becomes 1666.67, rounds to 1667 and comes out
// as 16.67.
double Milliseconds(double seconds) { return std::round(seconds * 1e5) / 100; }
}  // namespace

Autoplay::Autoplay(engine::Engine& engine, engine::App& app, Options options)
    : engine_(engine), app_(app), options_(std::move(options)) {
    // The defaults have to be in place before the driver is made, because it is given options_.err
    // for both of its streams.
    if (!options_.out) options_.out = &std::cout;
    if (!options_.err) options_.err = &std::cerr;
    // The driver's state lines are not wanted; its messages are.
    engine::Driver::Options driverOptions;
    driverOptions.out = options_.err;
    driverOptions.err = options_.err;
    driver_ = std::make_unique<engine::Driver>(engine_, app_, std::move(driverOptions));
    if (options_.drawEveryFrame) engine_.GetService<engine::Renderer>().SetDrawEveryFrame(true);
    // The count so far is the baseline for OnFrame, so scenes opened before this point get no load
    // entry. It is taken before the observer is installed, which compares against it.
    scenesSeen_ = engine_.Scenes().OpenedCount();
    app_.SetFrameObserver([this](double seconds) { OnFrame(seconds); });
}

Autoplay::~Autoplay() {
    // The observer holds this object's address, so it must be gone before the object is.
    app_.SetFrameObserver(nullptr);
    if (options_.drawEveryFrame) engine_.GetService<engine::Renderer>().SetDrawEveryFrame(false);
}

std::string Autoplay::PhotoKind(int photoType) {
    switch (photoType) {
    case 0: return "normal";
    case 1: return "advertisement";
    case 2: return "special";
    default: return "unknown";
    }
}

// Control leaves the steps early only through Stop; other exceptions pass through. The summary is
// printed in both cases, so a stopped run still reports the levels it finished.
int Autoplay::Run() {
    int code = 0;
    std::string stopped;
    try {
        ReachMenu();
        // Has to come before the first board is won, or this run's photos would count as those of
        // earlier runs.
        NoteWonBefore();
        int checkInDay = TakeCheckIn();
        // A holder for unlocks made in the menu, before there is a level to credit them to.
        Level guide;
        PickCard(guide);
        OpenPictureChoice(game::MainPanelPaths::kPlayBtn);
        for (level_ = 1; level_ <= options_.levels; ++level_) {
            Level played;
            // The menu's check-in and unlocks belong to the first level alone; exchange hands them
            // over and leaves -1 and an empty list for the later ones.
            played.checkInDay = std::exchange(checkInDay, -1);
            played.unlocks = std::exchange(guide.unlocks, {});
            TakeOffer(level_);
            SolveBoard(played);
            CollectWin();
            game::JigsawData& data = game::JigsawData::Instance();
            // The level the album numbers the photo by: the record's own level stops at its last one.
            played.level = data.LevelId;
            for (const game::RoleData& entry : data.Catalogue(data.LastPhotoType))
                if (entry.RoleID == data.LastIconId && entry.Unlocked) played.level = entry.Index;
            played.photoType = data.LastPhotoType;
            played.photo = data.LastIconId;
            // The counters are read while the popups over the result may still be open, so they
            // show the record before CloseResultPopups taps anything.
            played.coins = data.CoinCount;
            played.pigCoin = data.PigCoin;
            played.giftStar = data.GiftStar;
            played.residentKiB = engine::Application::ResidentBytes() / 1024;
            CloseResultPopups(played);
            // Stored only now because CloseResultPopups can still add unlocks. A level that stops
            // earlier is missing from the summary.
            levels_.push_back(played);
            *options_.out << "level " << played.level << ": ";
            if (played.checkInDay >= 0) *options_.out << "check-in day " << played.checkInDay << " taken, ";
            *options_.out << PhotoKind(played.photoType) << " photo "
                          << played.photo << ", " << played.swaps << " swaps, CoinCount " << played.coins
                          << ", PigCoin " << played.pigCoin << ", GiftStar " << played.giftStar;
            for (const Level::Unlock& u : played.unlocks)
                *options_.out << ", character " << u.role << " part " << u.part << " unlocked";
            *options_.out << std::endl;
            // After the last level the result panel stays open, as VisitAlbum starts from its home
            // button.
            if (level_ < options_.levels) OpenPictureChoice(game::LevelResultPanelPaths::kContinueBtn);
        }
        // The loop leaves level_ one too high; this puts it back so that album screenshots and
        // messages carry the last level's number.
        level_ = options_.levels;
        if (!levels_.empty()) VisitAlbum();
    } catch (const Stop& stop) {
        // phase_ still names the step that threw, since nothing resets it on the way out.
        stopped = "level " + std::to_string(level_) + ", " + phase_ + ": " + stop.why;
        *options_.err << "autoplay stopped at " << stopped << std::endl;
        code = 1;
    }
    nlohmann::json summary = Summary();
    if (!stopped.empty()) summary["stopped"] = stopped;
    *options_.out << summary.dump() << std::endl;
    return code;
}

// Mixes two sources: the per-level entries were noted during play, while LevelId, the coins and
// the other record fields are read from JigsawData at the moment of the call.
nlohmann::json Autoplay::Summary() const {
    nlohmann::json played = nlohmann::json::array();
    for (const Level& l : levels_) {
        nlohmann::json unlocks = nlohmann::json::array();
        for (const Level::Unlock& u : l.unlocks) unlocks.push_back({{"role", u.role}, {"part", u.part}});
        played.push_back({{"level", l.level},
                          {"photoKind", PhotoKind(l.photoType)},
                          {"photo", l.photo},
                          {"swaps", l.swaps},
                          {"CoinCount", l.coins},
                          {"PigCoin", l.pigCoin},
                          {"GiftStar", l.giftStar},
                          {"checkInDay", l.checkInDay},
                          {"residentKiB", l.residentKiB},
                          {"unlocks", unlocks}});
    }
    const game::JigsawData& data = game::JigsawData::Instance();
    nlohmann::json loads = nlohmann::json::array();
    double longestLoad = 0;
    for (const SceneLoad& l : sceneLoads_) {
        loads.push_back({{"scene", l.scene}, {"ms", Milliseconds(l.seconds)}});
        longestLoad = std::max(longestLoad, l.seconds);
    }
    // The album entry holds whatever VisitAlbum got through: its keys are added as checks pass,
    // and it is null if none did.
    return {{"levelsPlayed", levels_.size()},
            {"levels", played},
            {"LevelId", data.LevelId},
            {"MaxLevelId", data.MaxLevelId},
            {"CoinCount", data.CoinCount},
            {"PigCoin", data.PigCoin},
            {"GiftStar", data.GiftStar},
            {"SginNum", data.SginNum},
            {"frames", frames_},
            {"drawEveryFrame", options_.drawEveryFrame},
            {"virtualSeconds", std::round(engine_.GetTime().UnscaledNow() * 100) / 100},
            {"frameWallSeconds", std::round(wallSeconds_ * 1000) / 1000},
            {"longestFrameMs", Milliseconds(longestFrame_)},
            {"longestFrameDuring", longestFramePhase_},
            {"sceneLoads", loads},
            {"longestSceneLoadMs", Milliseconds(longestLoad)},
            {"album", album_},
            {"screenshots", shots_},
            {"memory", engine::Driver::MemoryReport(engine_)}};
}

void Autoplay::ReachMenu() {
    phase_ = "loading";
    // The limit is in virtual seconds, so slow downloads do not use it up by themselves; see
    // WaitFor.
    WaitFor("the main menu", 60, [this] { return engine_.Scenes().ActiveSceneName() == "Main"; });
    phase_ = "menu";
    Settle();
    Shot("menu");
}

int Autoplay::TakeCheckIn() {
    // No panel is a normal case, not a failure: Run then prints no check-in for the level.
    if (!Active(game::CheckInPanelPaths::kPanel)) return -1;
    phase_ = "check-in";
    Shot("check-in");
    // Read before the tap, so it is the number the record held while the panel was still offering
    // the day.
    int day = game::JigsawData::Instance().SginNum;
    Do(std::string("tap ") + game::CheckInPanelPaths::kGetBtn);
    WaitFor("the check-in to close", 2, [this] { return !Active(game::CheckInPanelPaths::kPanel); });
    Settle();
    phase_ = "menu";
    return day;
}

// Which panel the button opened is not checked here; TakeOffer, called next, sorts that out.
void Autoplay::OpenPictureChoice(const std::string& button) {
    Do("tap " + button);
    Settle();
}

void Autoplay::TakeOffer(int level) {
    if (Active(game::ChangePanelPaths::kPanel)) {
        // The special photo of every fifth level comes after an advertisement, which off Android
        // is granted at once.
        phase_ = "picture change";
        Shot("picture-change");
        Do(std::string("tap ") + game::ChangePanelPaths::kAdBtn);
    } else if (Active(game::SelectWomanPanelPaths::kPanel)) {
        phase_ = "picture choice";
        Shot("picture-choice");
        // The offers in turn, so that both catalogues get played.
        int offer = (level - 1) % kOffers + 1;
        Do("tap " + game::SelectWomanPanelPaths::OfferPlayBtn(offer));
    } else {
        // Reached when the tap before it opened something else or nothing at all.
        throw Stop{"neither the picture choice nor the picture change is open"};
    }
    phase_ = "opening the board";
    // The board object can exist before its pieces do, so the wait asks for both. SolveBoard
    // counts the pieces and relies on this.
    WaitFor("the board", 10, [] {
        game::GamePlay* board = Board();
        return board && !board->drawPieces.empty();
    });
    Settle();
    Shot("board");
    // A board without its photo is no level played, however it ends.
    if (game::GamePlay* board = Board(); board && !board->PhotoArrived())
        throw Stop{"the board's photo " + board->PhotoUrl() + " did not arrive"};
}

// Must follow TakeOffer, which has waited for a board with pieces. Pieces leave drawPieces when
// they reach home, so the list shrinks until the win panel appears.
void Autoplay::SolveBoard(Level& level) {
    phase_ = "board";
    game::GamePlay* board = Board();
    const std::size_t pieces = board->drawPieces.size();
    // With A on B's home, B on C's and C on A's, the first swap drags A onto C: A is home and C
    // now lies on B's home. Swapping B with C then finishes both, two swaps for three pieces.
    while (!Active(game::WinPanelPaths::kPanel)) {
        if (Active(game::LosePanelPaths::kPanel)) throw Stop{"the level was lost"};
        board = Board();
        if (!board || board->drawPieces.empty()) {
            // No pieces left, but neither outcome shown yet. Waiting for either panel and going
            // round again lets the loop's own tests tell a win from a loss.
            WaitFor("the win panel", 5,
                    [this] { return Active(game::WinPanelPaths::kPanel) || Active(game::LosePanelPaths::kPanel); });
            continue;
        }
        // Each swap should bring at least one piece home, so as many swaps as there were pieces at
        // the start means the board is not getting smaller as expected.
        if (level.swaps >= static_cast<int>(pieces)) throw Stop{"the board is not solved after a swap per piece"};
        // Following the cycle: each swap sends the dragged piece home.
        game::DrawPiece* piece = board->drawPieces.front();
        game::DrawPiece* onHome = board->PieceAt(piece->winPos);
        // An empty slot leaves nothing to drop on, and a piece already on its own home should no
        // longer be in the list; either way a drag would make no progress.
        if (!onHome || onHome == piece) throw Stop{"no piece rests on the home slot of " + piece->GetObject().Path()};
        const std::size_t before = board->drawPieces.size();
        Do("drag " + piece->GetObject().Path() + " " + onHome->GetObject().Path());
        ++level.swaps;
        // A swap counts as done when the list got shorter. A board that has gone also ends the
        // wait, and the loop's next pass deals with it.
        WaitFor("the piece to reach home", 2, [&] {
            game::GamePlay* b = Board();
            return !b || b->drawPieces.size() < before;
        });
        Settle();
    }
}

void Autoplay::CollectWin() {
    phase_ = "win";
    Settle();
    Shot("win");
    Do(std::string("tap ") + game::WinPanelPaths::kContinueBtn);
    phase_ = "level result";
    // Two waits in a row: first for the panel, then for its button, which is visible before it can
    // be pressed.
    WaitFor("the level result", 10, [this] { return Active(game::LevelResultPanelPaths::kPanel); });
    // The gift stars count up before the result lets the player go on.
    WaitFor("the level result's buttons", 10, [this] {
        // Looked up afresh on each test; a missing object or component simply means not ready yet.
        engine::Object* o = engine_.FindByPath(game::LevelResultPanelPaths::kContinueBtn);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        return button && button->Interactable();
    });
    Settle();
    Shot("result");
}

void Autoplay::CloseResultPopups(Level& level) {
    // The rating prompt lies above the gift, so it is closed first.
    if (Active(game::JigsawMarkPanelPaths::kPanel)) {
        phase_ = "rating prompt";
        Shot("rating");
        Do(std::string("tap ") + game::JigsawMarkPanelPaths::kCloseBtn);
        Settle();
    }
    // Does nothing when the character panel is closed. An unlock made here is added to the level
    // just won.
    PickCard(level);
    if (Active(game::GetPropPanelPaths::kPanel)) {
        phase_ = "free props";
        Shot("free-props");
        Do(std::string("tap ") + game::GetPropPanelPaths::kContinueBtn);
        Settle();
    }
    // Both panels were tapped shut above. One still showing would cover the continue or home
    // button that comes next, so the run stops here, where the cause is clear.
    if (Active(game::JigsawMarkPanelPaths::kPanel) || Active(game::GetPropPanelPaths::kPanel))
        throw Stop{"a panel over the level result does not close"};
    phase_ = "level result";
}

// Builds strings such as "normal/12/3/liked": kind, photo number, the level text on the tile, then
// the heart if it is showing. VisitAlbum compares them one for one with strings made from the
// record, so both sides must keep the same format and order.
std::vector<std::string> Autoplay::AlbumTiles(bool liked) const {
    std::vector<std::string> tiles;
    const game::PhotoPanel* album = game::Main_UISystem::Ins ? game::Main_UISystem::Ins->PhotoPanel : nullptr;
    if (!album) return tiles;
    for (const game::AlbumItem* item : liked ? album->likeItems : album->allItems) {
        // Tiles that are switched off or hold no photo are not part of what the player sees.
        if (!item->GetObject().ActiveSelf() || !item->roleData) continue;
        std::string tile = PhotoKind(item->roleData->PhotoType) + "/" + std::to_string(item->roleData->RoleID) + "/" +
                           (item->idText ? item->idText->text : "?");
        if (item->likeGo && item->likeGo->ActiveSelf()) tile += "/liked";
        tiles.push_back(tile);
    }
    return tiles;
}

void Autoplay::NoteWonBefore() {
    game::JigsawData& data = game::JigsawData::Instance();
    // The three kinds are those PhotoKind has names for. Despite its name, Unfavorite is true for
    // a liked photo: VisitAlbum expects it set after tapping the heart.
    for (int kind = 0; kind < 3; ++kind)
        for (const game::RoleData& entry : data.Catalogue(kind))
            if (entry.Unlocked) wonBefore_[{entry.PhotoType, entry.RoleID}] = {entry.Index, entry.Unfavorite};
}

// Run calls this only with at least one level played, so there is at least one won photo to open.
// The order of the taps matters: the album is reversed first, and the photo opened and the liked
// view are both checked against that reversed order.
void Autoplay::VisitAlbum() {
    phase_ = "album";
    Do(std::string("tap ") + game::LevelResultPanelPaths::kHomeBtn);
    WaitFor("the main menu", 10, [this] { return engine_.Scenes().ActiveSceneName() == "Main"; });
    Settle();
    // The character guide comes back at every start of the menu until a part is unlocked.
    Level afterLevels;
    // The guide has to be closed before the tab can be tapped. An unlock made here goes into a
    // throwaway Level and does not appear in the summary.
    PickCard(afterLevels);
    Do("tap UI/TabBar/AlbumTab");
    Settle();
    if (!Active(game::PhotoPanelPaths::kPanel)) throw Stop{"the album did not open"};
    // The catalogue order: normal photos, advertisement photos, special photos, each by number. A
    // photo won twice is one tile, with the newer level's number.
    std::map<std::pair<int, int>, Won> won = wonBefore_;
    // Only the level is overwritten, so a photo liked in an earlier run and won again keeps its
    // heart.
    for (const Level& l : levels_) won[{l.photoType, l.photo}].level = l.level;
    auto tile = [](const std::pair<int, int>& photo, const Won& w) {
        return PhotoKind(photo.first) + "/" + std::to_string(photo.second) + "/" + std::to_string(w.level) +
               (w.liked ? "/liked" : "");
    };
    std::vector<std::string> expected;
    // The map sorts by kind, then number, which is the catalogue order itself: (0, 7), (0, 12),
    // (2, 3) come out in that order without further sorting.
    for (const auto& [photo, w] : won) expected.push_back(tile(photo, w));
    auto describe = [](const std::vector<std::string>& tiles) { return nlohmann::json(tiles).dump(); };
    if (AlbumTiles(false) != expected)
        throw Stop{"the album shows " + describe(AlbumTiles(false)) + ", not the photos won " + describe(expected)};
    album_["tiles"] = expected;
    Shot("album");
    Do(std::string("tap ") + game::PhotoPanelPaths::kNumberBtn);
    Settle();
    std::vector<std::string> reversed(expected.rbegin(), expected.rend());
    if (AlbumTiles(false) != reversed) throw Stop{"the reversed album shows " + describe(AlbumTiles(false))};
    album_["reversed"] = true;
    Shot("album-reversed");

    // The first tile of the reversed order: the last photo of the catalogue order.
    Do("tap " + game::PhotoPanelPaths::AllItem(0));
    Settle();
    const game::ShowPhotoPanel* viewer = game::Main_UISystem::Ins->ShowPhotoPanel;
    if (!Active(game::ShowPhotoPanelPaths::kPanel) || !viewer->icon->sprite)
        throw Stop{"the photo viewer did not show the photo"};
    Shot("viewer");
    // References into the map, not copies: setting liked further down is what makes this photo
    // appear in the list expected of the liked view.
    auto& [likedPhoto, likedWon] = *won.rbegin();
    if (likedWon.liked) {
        // Liked in an earlier run: the heart takes it back first.
        Do(std::string("tap ") + game::ShowPhotoPanelPaths::kLikeBtn);
        Settle();
        // Without taking the old like back first, the tap below would remove the like instead of
        // setting it.
        if (viewer->roleData->Unfavorite) throw Stop{"taking the like back did not reach the record"};
    }
    Do(std::string("tap ") + game::ShowPhotoPanelPaths::kLikeBtn);
    Settle();
    if (!viewer->roleData->Unfavorite) throw Stop{"the like did not reach the record"};
    likedWon.liked = true;
    Do(std::string("tap ") + game::ShowPhotoPanelPaths::kSaveBtn);
    Settle();
    // Compared while the viewer is still open, as its sprite is the picture the file must match.
    SavedPhotoMatches(*viewer->icon->sprite);
    Do(std::string("tap ") + game::ShowPhotoPanelPaths::kBackBtn);
    Settle();

    // The liked view keeps the album's order, reversed by now.
    Do(std::string("tap ") + game::PhotoPanelPaths::kLikeTab);
    Settle();
    std::vector<std::string> liked;
    // Walks the map backwards to match the reversed album and keeps the liked photos, including
    // those of earlier runs.
    for (auto w = won.rbegin(); w != won.rend(); ++w)
        if (w->second.liked) liked.push_back(tile(w->first, w->second));
    if (AlbumTiles(true) != liked)
        throw Stop{"the liked view shows " + describe(AlbumTiles(true)) + ", not " + describe(liked)};
    album_["liked"] = tile(likedPhoto, likedWon);
    Shot("album-liked");
    // The date view is only opened and photographed; its tiles are not compared with anything.
    Do(std::string("tap ") + game::PhotoPanelPaths::kDateTab);
    Settle();
    Shot("album-dates");
    phase_ = "album done";
}

// Takes the most recently written PNG in the folder to be the one just saved, since earlier files
// may lie there too.
void Autoplay::SavedPhotoMatches(const engine::Sprite& shown) {
    std::filesystem::path folder = std::filesystem::path(engine::Files::DataPath()) / game::PhotoSaver::kFolder;
    std::error_code ec;
    std::filesystem::path newest;
    std::filesystem::file_time_type newestTime{};
    // With an error code the iterator does not throw on a missing folder but comes out empty,
    // which ends in the message below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".png" && (newest.empty() || entry.last_write_time() > newestTime)) {
            newest = entry.path();
            newestTime = entry.last_write_time();
        }
    if (newest.empty()) throw Stop{"no photo was saved in " + folder.string()};
    auto bytes = engine::Files::ReadAll(newest.string());
    auto saved = bytes ? engine::Texture::Decode(*bytes) : nullptr;
    const auto& photo = shown.GetTexture();
    // The sizes are compared as well as the pixels, because a 2 by 8 and a 4 by 4 picture can hold
    // the same 16 pixels in a row.
    if (!saved || saved->Width() != photo->Width() || saved->Height() != photo->Height() ||
        saved->Pixels() != photo->Pixels())
        throw Stop{newest.string() + " does not hold the photo's pixels"};
    album_["saved"] = newest.filename().string();
    album_["savedSize"] = {saved->Width(), saved->Height()};
}

void Autoplay::PickCard(Level& level) {
    // Callers need not check for the panel first; a closed one leaves the level and the phase as
    // they were.
    if (!Active(game::DynamicRolePanelPaths::kPanel)) return;
    // Put back at the end, so the caller's phase goes on. After a Stop it stays on the character
    // panel, which is where the message should point.
    const std::string before = phase_;
    phase_ = "character panel";
    Settle();
    Shot("character");
    // Without its character the panel's cards stay locked and only its close button leads on.
    engine::Object* card = engine_.FindByPath(game::DynamicRolePanelPaths::Card(1));
    auto* button = card && card->ActiveInHierarchy() ? card->GetComponent<engine::Button>() : nullptr;
    if (button && button->Interactable()) {
        const game::JigsawData& data = game::JigsawData::Instance();
        // Role and part are noted before the tap, because the pick changes the record.
        const int role = data.CurRoleID;
        const game::RoleInfoData* info = nullptr;
        // Takes the first entry with the role. The pointer leads into the live record, so reading
        // CurPart through it after the tap gives the new value.
        for (const game::RoleInfoData& r : data.RoleInfoDatas)
            if (r.RoleID == role && !info) info = &r;
        const int part = info ? info->CurPart : -1;
        Do("tap " + game::DynamicRolePanelPaths::Card(1));
        // The card is half-way round, then the part falls away from the character.
        app_.RunSeconds(0.25);
        Shot("card-turn");
        app_.RunSeconds(2.0);
        Shot("part-falling");
        // A pick must move the role on by exactly one part: from CurPart 2 to 3, say, and then
        // part 2 is listed as unlocked.
        if (!info || info->CurPart != part + 1) throw Stop{"the card pick unlocked nothing"};
        level.unlocks.push_back({role, part});
    }
    // Needed with or without a pick, as the close button may appear only some time after the
    // panel.
    WaitFor("the character panel's close button", 6, [this] { return Active(game::DynamicRolePanelPaths::kCloseBtn); });
    Settle();
    Shot("unlocked");
    Do(std::string("tap ") + game::DynamicRolePanelPaths::kCloseBtn);
    WaitFor("the character panel to close", 2, [this] { return !Active(game::DynamicRolePanelPaths::kPanel); });
    Settle();
    phase_ = before;
}

// The one way commands reach the driver. A failed command becomes a Stop with the driver's
// message, so callers need no result checks.
void Autoplay::Do(const std::string& command) {
    engine::Driver::Result r = driver_->Execute(command);
    if (r.code != 0) throw Stop{r.message};
}

// An object that cannot be found counts as not active, so the same test serves for panels not
// created yet and for hidden ones.
bool Autoplay::Active(const std::string& path) const {
    engine::Object* o = engine_.FindByPath(path);
    return o && o->ActiveInHierarchy();
}

// The test comes before the first frame, so a condition that already holds costs no time, and
// before the deadline check, so one met by the last frame still counts.
void Autoplay::WaitFor(const char* what, double seconds, const std::function<bool()>& holds) {
    const double end = engine_.GetTime().UnscaledNow() + seconds;
    while (!holds()) {
        if (engine_.QuitRequested()) throw Stop{"the game quit"};
        if (engine_.GetTime().UnscaledNow() >= end) throw Stop{std::string("waited in vain for ") + what};
        app_.RunFrames(1);
        // Downloads and decodes need wall time; the virtual clock must not race past them.
        if (engine_.Queue().InFlight() > 0) engine::HostWait::Sleep(0.001);
    }
}

void Autoplay::Settle() { Do("settle"); }

void Autoplay::Shot(const std::string& name) {
    // Returning before the counter moves keeps the summary's screenshot count at 0 when no
    // pictures are wanted.
    if (options_.screenshotsDir.empty()) return;
    std::error_code ec;
    // A failure here is not examined: the write below then fails and stops the run with the path.
    std::filesystem::create_directories(options_.screenshotsDir, ec);
    char file[64];
    // The running number keeps the files in the order taken: the third picture, of level 1's
    // board, is 003-level01-board.png. Those taken in the menu before play carry level00.
    std::snprintf(file, sizeof file, "%03d-level%02d-%s.png", ++shots_, level_, name.c_str());
    std::filesystem::path path = options_.screenshotsDir / file;
    if (!engine_.GetService<engine::Renderer>().Screenshot(path.string())) throw Stop{"cannot write " + path.string()};
}

// Called by the app with a frame's wall time. Load frames count in frames_ and wallSeconds_ but
// not in longestFrame_, so a slow scene load does not hide the slowest frame of play.
void Autoplay::OnFrame(double seconds) {
    ++frames_;
    wallSeconds_ += seconds;
    // The frame that raises the count is already part of the load. If another scene opens before
    // the last has finished loading, later time goes to the new entry.
    if (int opened = engine_.Scenes().OpenedCount(); opened != scenesSeen_) {
        scenesSeen_ = opened;
        loading_ = true;
        sceneLoads_.push_back({engine_.Scenes().ActiveSceneName(), 0});
    }
    if (loading_) {
        // back() is valid because loading_ is only set right after an entry is pushed.
        sceneLoads_.back().seconds += seconds;
        // The frame that finds nothing left to start or fetch is still added to the load; normal
        // timing resumes with the next one.
        if (engine_.PendingStarts() == 0 && engine_.Queue().InFlight() == 0) loading_ = false;
        return;
    }
    if (seconds > longestFrame_) {
        longestFrame_ = seconds;
        longestFramePhase_ = phase_;
    }
}
