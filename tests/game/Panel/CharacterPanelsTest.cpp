/*
 * Runs the character panels on loaded character templates: the card pick that frees a part, the
 * characters page, the viewer and the album's date tiles. Progress lives in the shared JigsawData
 * record, where CurRoleID names the character being freed and CurPart counts its freed parts. A
 * test sets that record first, then loads the characters, opens a scene and taps by path, because
 * the panels build their character from the record and the templates as they open. Time is
 * advanced by hand, so the four seconds of the unlock can be checked moment by moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterAssets.h"
#include "MenuFixture.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetHandle.h"
#include "engine/io/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Effects/Celebration.h"
#include "game/GameSetup.h"
#include "game/JigsawTools/RoleResourceMgr.h"
#include "game/Panel/DatePanel.h"
#include "game/Panel/DynamicRolePanel/DynamicRolePanel.h"
#include "game/Panel/DynamicRolePanel/DynamicRolePanelPaths.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"
#include "game/Panel/DynamicRolePanel/SelectPartManager.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/LevelResultPanel.h"
#include "game/Panel/LevelResultPanelPaths.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PhotoPanel/PhotoPanelPaths.h"
#include "game/Panel/ShowRolePanel.h"

using game::JigsawData;
using game::RoleAnimCtrl;

namespace {
constexpr const char* kPanel = game::DynamicRolePanelPaths::kPanel;
constexpr const char* kClose = game::DynamicRolePanelPaths::kCloseBtn;
std::string Card(int i) { return game::DynamicRolePanelPaths::Card(i); }

// Which layers of a character show, as a string of ten 0/1.
std::string Layers(const RoleAnimCtrl& ctrl) {
    // Digit i belongs to PartAnimations[i]. Layers are hidden from the first on as parts are
    // freed, so a CurPart of 3 reads "0001111111" and a complete character reads ten zeros.
    std::string shown;
    for (auto* layer : ctrl.PartAnimations) shown += layer->GetObject().ActiveSelf() ? '1' : '0';
    return shown;
}
// Parts are separate objects from the layers counted above: one shows only while its unlock plays,
// so the count is 0 on a panel that has just opened.
int PartsShown(const RoleAnimCtrl& ctrl) {
    int shown = 0;
    for (auto* part : ctrl.Parts) shown += part->GetObject().ActiveSelf();
    return shown;
}
}  // namespace

// The menu of a player who has taken today's check-in, with both characters loaded as the
// loading scene leaves them.
class CharacterPanelsTest : public MenuTest {
protected:
    CharacterPanelsTest() {
        game::GameSetup::RegisterComponents();  // before the loads start, which build the templates
        // A check-in already taken keeps that panel from opening over the menu, while the guide
        // still to come makes the menu open the character panel by itself.
        checkInTaken = true;
        guideTaken = false;
    }
    // The first use of the manager starts the loads, and the frames let them finish. A failed
    // ASSERT leaves only this helper, so the calling test still runs on.
    void LoadCharacters() {
        game::RoleResourceMgr::Instance();
        Frames(1);
        ASSERT_TRUE(SettleFrames()) << "the characters did not load";
    }
    // The order matters: a menu opened before the loads finish shows the panel with no character
    // and its cards disabled.
    void OpenMenuWithCharacters() {
        LoadCharacters();
        OpenMenu();
    }
    game::DynamicRolePanel& Panel() const { return *engine->FindByPath(kPanel)->GetComponent<game::DynamicRolePanel>(); }
    // Valid only when the panel found its character, since RoleCtrl is null otherwise.
    RoleAnimCtrl& Role() const { return *Panel().RoleCtrl; }
    // The number of the character an instance was made from.
    static int RoleOf(const engine::Object& instance) {
        // An instance carries its template's name, so names are compared. Both templates must be
        // loaded, because the result of each handle is read; -1 means that neither matched.
        for (int n = 0; n < 2; ++n) {
            auto& handles = game::RoleResourceMgr::Instance()->loadHandles;
            if (handles.at(game::RoleResourceMgr::RoleAddress(n))->Result()->Name() == instance.Name()) return n;
        }
        return -1;
    }
    bool Clickable(const std::string& path) const {
        // Active comes first, so the button is looked up only on an object that is there and
        // shown.
        return Active(path) && engine->FindByPath(path)->GetComponent<engine::Button>()->Interactable();
    }
    // Returns a reference into the record, so assigning to it changes the progress the game sees.
    // The index is not checked.
    game::RoleInfoData& Info(int role) { return Data().RoleInfoDatas[std::size_t(role)]; }

    // As a member, it is built after the base that supplies dataDir and before the constructor
    // body above runs.
    CharacterAssets characters{dataDir / "assets"};
};

TEST_F(CharacterPanelsTest, ANewPlayersMenuOpensTheGuideAndAPickUnlocksTheFirstPartOnTheTimeline) {
    OpenMenuWithCharacters();
    ASSERT_TRUE(Active(kPanel));
    ASSERT_NE(Panel().RoleCtrl, nullptr);
    engine::Object& role = Role().GetObject();
    EXPECT_EQ(RoleOf(role), 0);
    EXPECT_EQ(role.SiblingIndex(), 0) << "drawn behind the cards";
    EXPECT_EQ(Layers(Role()), "1111111111");
    EXPECT_EQ(PartsShown(Role()), 0);
    EXPECT_FALSE(Active(kClose));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Clickable(Card(i)));
        EXPECT_FALSE(Active(Card(i) + "/Face"));
    }

    Tap(Card(2));
    // The pick is recorded at the tap, ahead of the animation: CurPart is already 1 here, while
    // Unlocked turns true only with the close button at 4 s.
    EXPECT_EQ(Info(0).CurPart, 1);
    EXPECT_TRUE(Data().IsGuide);
    EXPECT_EQ(Data().CurRoleID, 0);
    EXPECT_FALSE(Info(0).AllUnlocked);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Clickable(Card(i))) << "a second card can't be picked";
    EXPECT_TRUE(Active(Card(2) + "/Face"));

    engine::Object& picked = *engine->FindByPath(Card(2));
    engine::Object& part = Role().Parts[0]->GetObject();
    // The freed part ends its fall 100 units below the character's own height.
    const float fallTo = role.transform.LocalPosition().y - 100;
    double now = 0;
    // Takes times counted from the pick and runs only the difference, so calls must come in rising
    // order. For example, at(0.95) after at(0.5 + kFrame) runs 0.45 s less one frame.
    auto at = [&](double t) {
        Seconds(t - now);
        now = t;
    };
    // The extra frame lets a movement that ends at 0.5 s reach its final value before it is read.
    at(0.5 + kFrame);
    EXPECT_NEAR(picked.transform.LocalRotation().y, 180, 0.01);
    at(0.95);
    EXPECT_NEAR(picked.transform.LocalScale().x, 1, 0.01) << "the cards shrink only from 1 s";
    EXPECT_TRUE(Role().PartAnimations[0]->GetObject().ActiveSelf());
    at(1.5 + kFrame);
    EXPECT_NEAR(picked.transform.LocalScale().x, 0, 0.01);
    // By now the layer has been swapped for the loose part that will grow, fall and fade.
    EXPECT_FALSE(Role().PartAnimations[0]->GetObject().ActiveSelf());
    EXPECT_TRUE(part.ActiveSelf());
    at(2.5);
    EXPECT_NEAR(part.transform.LocalScale().x, 1.2f, 0.01);
    EXPECT_TRUE(part.ActiveSelf());
    EXPECT_GT(Role().Parts[0]->color.a, 0.05f);
    // The part has landed, faded out and been switched off, which leaves only the first layer
    // missing.
    at(3.5 + 2 * kFrame);
    EXPECT_NEAR(part.transform.LocalPosition().y, fallTo, 0.01);
    EXPECT_NEAR(Role().Parts[0]->color.a, 0, 0.001);
    EXPECT_FALSE(part.ActiveSelf());
    EXPECT_EQ(Layers(Role()), "0111111111");
    at(3.95);
    EXPECT_FALSE(Active(kClose));
    EXPECT_FALSE(Info(0).Unlocked);
    at(4.0 + 2 * kFrame);
    EXPECT_TRUE(Active(kClose));
    EXPECT_TRUE(Info(0).Unlocked);
    Tap(kClose);
    EXPECT_FALSE(Active(kPanel));
}

TEST_F(CharacterPanelsTest, WhateverCardIsPickedTheFaceShowsTheNextPart) {
    for (int card = 0; card < 3; ++card) {
        SCOPED_TRACE("card " + std::to_string(card));
        Data() = JigsawData::CreateNew();
        // Three parts are free, so the next one is index 3, the fourth. The pick then raises the
        // count to 4.
        Info(0).CurPart = 3;
        OpenMenuWithCharacters();
        ASSERT_TRUE(Active(kPanel));
        EXPECT_EQ(Layers(Role()), "0001111111");
        EXPECT_EQ(PartsShown(Role()), 0);
        Tap(Card(card));
        auto* face = engine->FindByPath(Card(card) + "/Face")->GetComponent<engine::Image>();
        // Without this check, two missing sprites would compare equal and the next line would
        // pass.
        ASSERT_NE(Role().Parts[3]->sprite, nullptr);
        EXPECT_EQ(face->sprite, Role().Parts[3]->sprite);
        // Index 4 is what the face would show if it were chosen after CurPart had been raised.
        EXPECT_NE(face->sprite, Role().Parts[4]->sprite);
        EXPECT_EQ(Info(0).CurPart, 4);
    }
}

// A pick shows the freed part large and the line says what happened, by the character's name
// (the templates carry it: Poppy and Milo here); the part that completes a character is celebrated
// when the way out appears.
TEST_F(CharacterPanelsTest, APickShowsThePartLargeSaysWhatWasFreedAndACompletedCharacterIsCelebrated) {
    const char* hint = "UI/DynamicRolePanel/Hint";
    struct Case {
        int role;
        // This is CurPart before the pick, counted from zero, while the texts count from one: 3
        // gives "piece 4 of 10", and 9 is the last piece.
        int part;
        const char* before;
        const char* picked;
        const char* done;  // the line once the close button shows
    } cases[] = {
        {0, 3, "Pick a card to free a piece of Poppy", "You freed piece 4 of 10 of Poppy!", "You freed piece 4 of 10 of Poppy!"},
        {0, 9, "Pick a card to free a piece of Poppy", "You freed the last piece of Poppy!",
         "Poppy is complete! See the album's Dates"},
        {1, 0, "Pick a card to free a piece of Milo", "You freed piece 1 of 10 of Milo!", "You freed piece 1 of 10 of Milo!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        Data() = JigsawData::CreateNew();
        Data().CurRoleID = c.role;
        // The second character's turn comes only after the first is complete, so the record has to
        // say so.
        if (c.role == 1) Info(0) = {.RoleID = 0, .CurPart = 10, .Unlocked = true, .AllUnlocked = true};
        Info(c.role).CurPart = c.part;
        OpenMenuWithCharacters();
        ASSERT_TRUE(Active(kPanel));
        EXPECT_EQ(TextOf(hint), c.before);
        EXPECT_FALSE(Active("UI/DynamicRolePanel/Reveal"));
        Tap(Card(1));
        EXPECT_EQ(TextOf(hint), c.picked);
        auto* reveal = engine->FindByPath("UI/DynamicRolePanel/Reveal")->GetComponent<engine::Image>();
        auto* face = engine->FindByPath(Card(1) + "/Face")->GetComponent<engine::Image>();
        ASSERT_TRUE(reveal->GetObject().ActiveSelf());
        EXPECT_EQ(reveal->sprite, face->sprite) << "the part the card turned up";
        EXPECT_GE(reveal->GetObject().rect.Size().x, 3 * face->GetObject().rect.Size().x) << "shown large";
        auto* confetti = engine->FindByPath("UI/DynamicRolePanel/Confetti")->GetComponent<game::Celebration>();
        // Just past the 4 s at which the close button appears, the large picture goes and the
        // confetti may start.
        Seconds(4.1);
        ASSERT_TRUE(Active(kClose));
        EXPECT_FALSE(reveal->GetObject().ActiveSelf()) << "the way out takes its place";
        EXPECT_EQ(TextOf(hint), c.done);
        // Confetti flies only for the pick that completes the character, the one starting from 9.
        EXPECT_EQ(confetti->Flying() > 0, c.part == 9);
        Tap(kClose);
    }
}

TEST_F(CharacterPanelsTest, ThePickOfTheLastPartCompletesTheCharacterAndMovesOn) {
    struct Case {
        int role;
        int nextRole;
        bool nextMarked;  // the next character's record is marked when the close button shows
    } cases[] = {{0, 1, true}, {1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.role));
        Data() = JigsawData::CreateNew();
        Data().CurRoleID = c.role;
        Data().IsGuide = false;
        // Completes the characters before the current one: none for character 0, and character 0
        // for character 1.
        for (int r = 0; r < c.role; ++r) Info(r) = {.RoleID = r, .CurPart = 10, .Unlocked = true, .AllUnlocked = true};
        Info(c.role).CurPart = 9;
        OpenMenuWithCharacters();
        ASSERT_TRUE(Active(kPanel));
        EXPECT_EQ(RoleOf(Role().GetObject()), c.role);
        EXPECT_EQ(Layers(Role()), "0000000001");
        Tap(Card(0));
        EXPECT_EQ(Info(c.role).CurPart, 10);
        EXPECT_TRUE(Info(c.role).AllUnlocked);
        // The turn passes at the tap, not when the panel closes, so the close button later acts on
        // the next character's record.
        EXPECT_EQ(Data().CurRoleID, c.nextRole);
        Seconds(4.1);
        EXPECT_TRUE(Active(kClose));
        // After character 1 the current number becomes 2, for which there is no character, so no
        // record is looked up.
        if (c.nextMarked) {
            EXPECT_TRUE(Info(c.nextRole).Unlocked);
        }
        EXPECT_FALSE(Info(c.role).Unlocked) << "the record marked is the one current at the close button";
        Tap(kClose);
    }
    // The next visit of the first case shows the second character with all its layers.
    Data() = JigsawData::CreateNew();
    Data().CurRoleID = 1;
    Info(0) = {.RoleID = 0, .CurPart = 10, .Unlocked = true, .AllUnlocked = true};
    OpenMenuWithCharacters();
    EXPECT_EQ(RoleOf(Role().GetObject()), 1);
    EXPECT_EQ(Layers(Role()), "1111111111");
}

// A stored part count with no part left to unlock once left the panel without its close button,
// and every pick added one more.
TEST_F(CharacterPanelsTest, AStoredPartCountOutsideItsRangeStillEndsInTheCloseButton) {
    struct Case {
        // The count is brought into 0 to 9, the indexes that a pick can unlock: 999 and 10 become
        // 9, and -3 becomes 0. The pick then adds one, giving 10, 10 and 1. A complete character
        // does store 10, but this one is still being freed.
        int stored;
        int unlocked;  // the part the pick unlocks, once the count is repaired
    } cases[] = {{999, 9}, {10, 9}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("CurPart " + std::to_string(c.stored));
        // Drops the record in memory, so the next use reads the text stored below instead of the
        // last round's values.
        JigsawData::ResetInstance();
        nlohmann::json record = JigsawData::CreateNew();
        record["RoleInfoDatas"][0]["CurPart"] = c.stored;
        ASSERT_TRUE(engine::SaveStore::SaveText(JigsawData::kSaveKey, record.dump()));
        OpenMenuWithCharacters();
        ASSERT_TRUE(Active(kPanel));
        Tap(Card(0));
        EXPECT_EQ(Info(0).CurPart, c.unlocked + 1);
        Seconds(4.1);
        EXPECT_TRUE(Active(kClose));
        EXPECT_FALSE(Role().PartAnimations[std::size_t(c.unlocked)]->GetObject().ActiveSelf());
        Tap(kClose);
        EXPECT_FALSE(Active(kPanel));
    }
}

TEST_F(CharacterPanelsTest, WithoutItsCharacterThePanelCanBeClosedAtOnceAndUnlocksNothing) {
    // Must exist before the menu opens, because the message is logged as the panel looks for its
    // character.
    engine::LogCapture log;
    OpenMenu();  // the loads have not finished: no loading scene ran before the menu
    ASSERT_TRUE(Active(kPanel));
    EXPECT_EQ(Panel().RoleCtrl, nullptr);
    EXPECT_EQ(log.Count("The character panel has no character 0 to show"), 1);
    EXPECT_TRUE(Active(kClose));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Clickable(Card(i)));
    Tap(Card(0));
    EXPECT_FALSE(Active(Card(0) + "/Face"));
    Tap(kClose);
    EXPECT_FALSE(Active(kPanel));
    // Closing without a character must not use up progress: the count stays at 0 and the guide
    // stays pending.
    EXPECT_EQ(Info(0).CurPart, 0);
    EXPECT_FALSE(Data().IsGuide) << "the guide comes again at the next start";
}

TEST_F(CharacterPanelsTest, AFullGiftGaugeOpensTheCharacterPanelInTheGameScene) {
    LoadCharacters();
    // With the guide done, only the gift gauge can open the character panel here.
    Data().IsGuide = true;
    Info(0).CurPart = 2;
    // Close enough to full that the level result fills the gauge, which opens the panel and
    // returns the count to 0.
    Data().GiftStar = 9;
    OpenLevel(6);
    game::GamePanelManager::Ins->LevelResultPanel->Show();
    Seconds(0.7);
    ASSERT_TRUE(Active(kPanel));
    EXPECT_EQ(Data().GiftStar, 0);
    EXPECT_EQ(Layers(Role()), "0011111111");
    Tap(Card(1));
    EXPECT_EQ(Info(0).CurPart, 3);
    Seconds(4.1);
    Tap(kClose);
    EXPECT_FALSE(Active(kPanel));
    // The character panel opened over the level result, which must still be there afterwards.
    EXPECT_TRUE(Active(game::LevelResultPanelPaths::kPanel));
}

TEST_F(CharacterPanelsTest, TheCharactersPageShowsCharacterZeroWithItsOwnProgress) {
    Data().IsGuide = true;
    // Character 1 is current, yet the page must show character 0 with its own ten freed parts.
    // Using the current character's count of 4 would give "0000111111".
    Data().CurRoleID = 1;
    Info(0) = {.RoleID = 0, .CurPart = 10, .Unlocked = true, .AllUnlocked = true};
    Info(1).CurPart = 4;
    OpenMenuWithCharacters();
    Tap("UI/TabBar/CharactersTab");
    auto& page = *engine->FindByPath("UI/DatePage/DatePanel")->GetComponent<game::DatePanel>();
    ASSERT_NE(page.roleGo, nullptr);
    EXPECT_EQ(RoleOf(*page.roleGo), 0);
    EXPECT_EQ(page.roleGo->SiblingIndex(), 0);
    EXPECT_EQ(Layers(*page.roleGo->GetComponent<RoleAnimCtrl>()), "0000000000");
}

TEST_F(CharacterPanelsTest, TheViewerMakesOneInstanceAShowAndRemovesItOnClose) {
    Data().IsGuide = true;
    Info(1).CurPart = 4;
    OpenMenuWithCharacters();
    Tap("UI/TabBar/CharactersTab");
    Tap("UI/DatePage/DatePanel/ShowBtn1");
    auto& viewer = *engine->FindByPath("UI/ShowRolePanel")->GetComponent<game::ShowRolePanel>();
    ASSERT_TRUE(Active("UI/ShowRolePanel"));
    ASSERT_NE(viewer.roleGo, nullptr);
    engine::Object* first = viewer.roleGo;
    EXPECT_EQ(RoleOf(*first), 1);
    EXPECT_EQ(first->Parent(), &viewer.GetObject());
    EXPECT_EQ(first->SiblingIndex(), 0);
    EXPECT_EQ(Layers(*first->GetComponent<RoleAnimCtrl>()), "0000111111");
    // The number is kept because the pointer may not be used once closing has removed the
    // instance.
    const auto firstId = first->Id();

    Tap("UI/ShowRolePanel/EscBtn");
    EXPECT_FALSE(Active("UI/ShowRolePanel"));
    EXPECT_EQ(viewer.roleGo, nullptr);
    // The viewer forgets its instance at once, but the object is looked for among the children
    // only after a frame has let the removal happen.
    Frames(1);
    EXPECT_EQ(viewer.GetObject().GetComponentsInChildren<RoleAnimCtrl>(true).size(), 0u);

    viewer.Show(0);
    ASSERT_NE(viewer.roleGo, nullptr);
    EXPECT_NE(viewer.roleGo->Id(), firstId);
    EXPECT_EQ(RoleOf(*viewer.roleGo), 0);
    // Show also accepts the number as text. It is called here with character 0 still open, so the
    // old instance has to make way for the new one.
    viewer.Show(std::string("1"));
    Frames(1);
    EXPECT_EQ(viewer.GetObject().GetComponentsInChildren<RoleAnimCtrl>(true).size(), 1u) << "one character at a time";
}

// The characters are called by the names of their templates, and the viewer says how a
// character's pieces are freed.
TEST_F(CharacterPanelsTest, TheViewerNamesTheCharacterAndSaysHowItIsFreed) {
    // The line depends on where the shown character stands against the current one: a later one
    // must wait, the current one gives its count, and an earlier one is complete.
    struct Case {
        int current;  // CurRoleID
        int parts;    // of the current character
        int shown;
        const char* title;
        const char* line;
    } cases[] = {
        {0, 3, 1, "Milo", "Free every piece of Poppy first. Then each full gift bar frees one of Milo's"},
        {0, 3, 0, "Poppy", "3 of 10 pieces free. Win levels to fill the gift bar: each full bar frees one more"},
        {1, 0, 0, "Poppy", "Every piece of Poppy is free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Data() = JigsawData::CreateNew();
        Data().IsGuide = true;
        Data().CurRoleID = c.current;
        if (c.current == 1) Info(0) = {.RoleID = 0, .CurPart = 10, .Unlocked = true, .AllUnlocked = true};
        Info(c.current).CurPart = c.parts;
        OpenMenuWithCharacters();
        Tap("UI/TabBar/CharactersTab");
        EXPECT_EQ(TextOf("UI/DatePage/DatePanel/ShowBtn0/Label"), "Poppy");
        EXPECT_EQ(TextOf("UI/DatePage/DatePanel/ShowBtn1/Label"), "Milo");
        Tap("UI/DatePage/DatePanel/ShowBtn" + std::to_string(c.shown));
        EXPECT_EQ(TextOf("UI/ShowRolePanel/Title"), c.title);
        EXPECT_EQ(TextOf("UI/ShowRolePanel/Line"), c.line);
        Tap("UI/ShowRolePanel/EscBtn");
    }
    // Relies on the last case, which left character 0 complete in the record, so its date tile
    // carries a name.
    Tap("UI/TabBar/AlbumTab");
    Tap(game::PhotoPanelPaths::kDateTab);
    EXPECT_EQ(TextOf("UI/PhotoPanel/Views/DateView/Tiles/Date0/Label"), "Poppy") << "the date of the one complete";
}

TEST_F(CharacterPanelsTest, WithoutItsTemplateACharacterIsCalledByItsNumber) {
    // No frame has run since, so there is no template to take a name from, and the name falls back
    // to the index plus one: 1 gives "Character 2".
    game::RoleResourceMgr::Instance();  // the loads have only started
    EXPECT_EQ(RoleAnimCtrl::RoleName(1), "Character 2");
    LoadCharacters();
    EXPECT_EQ(RoleAnimCtrl::RoleName(1), "Milo");
}

TEST_F(CharacterPanelsTest, AnAlbumDateTileOpensTheViewerOnItsCompletedCharacter) {
    Data().IsGuide = true;
    for (int role = 0; role < 2; ++role)
        Info(role) = {.RoleID = role, .CurPart = 10, .Unlocked = true, .AllUnlocked = true};
    OpenMenuWithCharacters();
    Tap("UI/TabBar/AlbumTab");
    Tap(game::PhotoPanelPaths::kDateTab);
    Tap("UI/PhotoPanel/Views/DateView/Tiles/Date1");
    ASSERT_TRUE(Active("UI/ShowRolePanel"));
    auto& viewer = *engine->FindByPath("UI/ShowRolePanel")->GetComponent<game::ShowRolePanel>();
    ASSERT_NE(viewer.roleGo, nullptr);
    EXPECT_EQ(RoleOf(*viewer.roleGo), 1);
    EXPECT_EQ(Layers(*viewer.roleGo->GetComponent<RoleAnimCtrl>()), "0000000000");
}
