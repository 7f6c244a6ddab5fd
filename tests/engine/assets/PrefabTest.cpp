/*
 * Tests that prefab files load into object trees, that the trees copy and write back without
 * losing values or references, and that broken files fail with a message naming the place. Cases
 * either read the fixture files or hand UseFiles the texts of their own files, and then load by
 * name. A load gives a template that is not live, and Instantiate makes the copies on which
 * references, fields and flags are checked. The writing tests go the other way, from a tree built
 * in code through PrefabLoader to text. A table of broken files drives one parameterised test, and
 * the last test walks the fixture folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "AssetTestComponents.h"
#include "PrefabFiles.h"
#include "engine/assets/PrefabError.h"
#include "engine/assets/PrefabFormat.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/assets/PrefabScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/LogCapture.h"

using engine::Object;
using engine::Resources;

using PrefabTest = AssetTest;

// Two copies come from one template, because a reference left pointing at the template or at the
// other copy shows up only when each copy is compared with its own children.
TEST_F(PrefabTest, NestedPrefabCopiesKeepTheirReferencesInsideEachCopy) {
    Object* card = Resources::Load<Object>("Panels/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->IsLive());
    EXPECT_EQ(Resources::Load<Object>("Panels/Card.prefab"), card);  // cached, either spelling

    Object* left = engine->CreateObject("Left");
    Object* right = engine->CreateObject("Right");
    // Both copies exist before either is checked, so a second instantiation that disturbed the
    // first would be noticed.
    Object* copies[] = {engine::Instantiate(*card, left), engine::Instantiate(*card, right)};
    for (Object* copy : copies) {
        // Both passes run the same checks, and the path in the trace tells which copy failed.
        SCOPED_TRACE(copy->Path());
        auto* panel = copy->GetComponent<TestPanel>();
        ASSERT_NE(panel, nullptr);
        // Find starts at the copy, so the objects expected below belong to this copy and not to
        // the template.
        Object* ok = copy->Find("OkBtn");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(panel->okBtn, ok);
        EXPECT_EQ(panel->okBtnAtCreate, ok);  // resolved before the copy's OnCreate
        EXPECT_EQ(panel->title, copy->Find("Title"));
        // An empty reference keeps its slot in the list: the size is 3 and index 2 is null, so no
        // entry is dropped or moved.
        ASSERT_EQ(panel->items.size(), 3u);
        EXPECT_EQ(panel->items[0], copy->Find("Title"));
        EXPECT_EQ(panel->items[1], copy->Find("OkBtn/Label"));
        EXPECT_EQ(panel->items[2], nullptr);
        // The field holds a component, not an object, so the reference has to end at the TestLink
        // on OkBtn.
        EXPECT_EQ(panel->link, ok->GetComponent<TestLink>());
        // A reference inside a record is redirected like a top-level field, here to the root of
        // the copy itself.
        EXPECT_EQ(panel->stats.owner, copy);
        // The nested button's own reference is relative to the nested root.
        ASSERT_NE(panel->link, nullptr);
        EXPECT_EQ(panel->link->target, copy->Find("OkBtn/Label"));
        // The card holds two buttons, and each must point at its own label, so a lookup that
        // stopped at the first Label found would fail here.
        Object* plain = copy->Find("Button");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->GetComponent<TestLink>()->target, copy->Find("Button/Label"));
    }
    // The same path in both copies must lead to two different objects.
    EXPECT_NE(copies[0]->Find("OkBtn"), copies[1]->Find("OkBtn"));

    auto* panel = copies[0]->GetComponent<TestPanel>();
    EXPECT_EQ(panel->count, 3);
    EXPECT_FLOAT_EQ(panel->speed, 1.5f);
    EXPECT_EQ(panel->label, "Well done");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The fractions used here, such as 0.5, are exact in binary, so no tolerance is
    // needed.
    EXPECT_EQ(panel->offset, (engine::Vec2{4, -8}));
    EXPECT_EQ(panel->tint, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(panel->mode, TestMode::Blinking);
    EXPECT_EQ(panel->stats.hp, 5);
    // Find reaches Title although it is inactive.
    EXPECT_FALSE(copies[0]->Find("Title")->ActiveSelf());
    EXPECT_EQ(copies[0]->rect.SizeDelta(), (engine::Vec2{800, 600}));
    EXPECT_EQ(copies[0]->rect.Pivot(), (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(copies[0]->transform.LocalRotation(), (engine::Vec3{0, 0, 15}));
    EXPECT_EQ(copies[0]->transform.LocalScale(), (engine::Vec3{2, 2, 2}));
    // The override places the nested copy; the nested file's own size stays.
    EXPECT_EQ(copies[0]->Find("OkBtn")->transform.LocalPosition(), (engine::Vec3{0, -100, 0}));
    EXPECT_EQ(copies[0]->Find("OkBtn")->rect.SizeDelta(), (engine::Vec2{300, 120}));
}

// One row of the table at the end of this suite: the files to lay out, and what the error line has
// to say about them.
struct BrokenCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table,
    // not empty and made of plain letters and digits.
    const char* title;
    // Pairs of file name and JSON text. An empty list leaves Root without a file, as the
    // MissingFile row needs.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> mentions;  // every fragment the one error line must contain
};

// TEST_P needs a fixture that also derives from WithParamInterface, which supplies GetParam.
class BrokenPrefabTest : public AssetTest, public ::testing::WithParamInterface<BrokenCase> {};

// However deep the fault lies, the load must give null and log exactly one error, not one for each
// level it passes on the way out.
TEST_P(BrokenPrefabTest, FailsWithOneLineNamingWhereAndWhy) {
    UseFiles(GetParam().files);
    // Capturing starts after the files are laid out and before the load, so the count covers the
    // load alone.
    engine::LogCapture log;
    EXPECT_EQ(Resources::Load<Object>("Root"), nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The count was asserted above, so there is a last line to read. The fragments are sought in
    // that line alone, and it is printed if one is absent.
    std::string line = log.Lines().back().text;
    for (const auto& fragment : GetParam().mentions) EXPECT_NE(line.find(fragment), std::string::npos) << line;
    // A failed load is not cached as a success: fixing the file makes it load.
    UseFiles({{"Root.prefab.json", R"({"name": "Root"})"}});
    EXPECT_NE(Resources::Load<Object>("Root"), nullptr);
}

// The name loaded is Root in each row, so the fault sits in Root.prefab.json or in a file it
// includes. Messages give the object's path, then the component and field, with a dot before a
// record's member and a list index counted from 0: "B" is second in ["A", "B"] and is reported as
// items[1]. A fault in a nested file is reported under that file's name but with the path from the
// outer root, as Inner.prefab.json and Root/Inner. 1E3333 exceeds a double, so it already fails as
// malformed JSON, while 3e125 parses and fails against the float range.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPrefabTest,
    ::testing::Values(
        BrokenCase{"BrokenReference",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "children": [{"name": "Box", "components": [
                         {"type": "TestLink", "fields": {"target": "Missing/Thing"}}]}]})"}},
                   {"Root.prefab.json", "Root/Box", "TestLink.target", "Missing/Thing"}},
        BrokenCase{"BrokenReferenceInsideRecord",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "components": [{"type": "TestPanel", "fields": {"stats": {"owner": "Nope"}}}]})"}},
                   {"Root.prefab.json", "Root", "TestPanel.stats.owner", "Nope"}},
        BrokenCase{"BrokenReferenceInList",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "children": [{"name": "A"}], "components": [
                         {"type": "TestPanel", "fields": {"items": ["A", "B"]}}]})"}},
                   {"Root.prefab.json", "TestPanel.items[1]", "\"B\""}},
        BrokenCase{"ReferenceToAnObjectWithoutTheComponent",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "children": [{"name": "Plain"}], "components": [
                         {"type": "TestPanel", "fields": {"link": "Plain"}}]})"}},
                   {"Root.prefab.json", "TestPanel.link", "\"Plain\" has no component"}},
        BrokenCase{"UnknownComponent",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "children": [{"name": "Box", "components": [{"type": "NoSuchThing"}]}]})"}},
                   {"Root.prefab.json", "Root/Box", "NoSuchThing"}},
        BrokenCase{"MalformedJson", {{"Root.prefab.json", R"({"name": "Root", )"}}, {"Root.prefab.json", "malformed"}},
        BrokenCase{"NumberBeyondADouble",
                   {{"Root.prefab.json", R"({"name": "Root", "rect": {"size": [1E3333, 1]}})"}},
                   {"Root.prefab.json", "malformed", "1E3333"}},
        BrokenCase{"MissingFile", {}, {"Root.prefab.json", "not found"}},
        BrokenCase{"MissingNestedPrefab",
                   {{"Root.prefab.json", R"({"name": "Root", "children": [{"prefab": "Panels/Gone", "name": "Tip"}]})"}},
                   {"Root.prefab.json", "Root/Tip", "Panels/Gone"}},
        BrokenCase{"BrokenReferenceInNestedFile",
                   {{"Root.prefab.json", R"({"name": "Root", "children": [{"prefab": "Inner"}]})"},
                    {"Inner.prefab.json",
                     R"({"name": "Inner", "components": [{"type": "TestLink", "fields": {"target": "Ghost"}}]})"}},
                   {"Inner.prefab.json", "Root/Inner", "TestLink.target", "Ghost"}},
        BrokenCase{"PrefabIncludingItself",
                   {{"Root.prefab.json", R"({"name": "Root", "children": [{"prefab": "Loop"}]})"},
                    {"Loop.prefab.json", R"({"name": "Loop", "children": [{"prefab": "Root"}]})"}},
                   {"Loop.prefab.json", "includes itself"}},
        BrokenCase{"WrongValueType",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "components": [{"type": "TestPanel", "fields": {"count": "three"}}]})"}},
                   {"Root.prefab.json", "TestPanel.count", "whole number"}},
        // Checked before the conversion to int, which is undefined beyond its range.
        BrokenCase{"WholeNumberBeyondAnInt",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "components": [{"type": "TestPanel", "fields": {"count": 3000000000}}]})"}},
                   {"Root.prefab.json", "TestPanel.count", "3000000000 is outside -2147483648 to 2147483647"}},
        BrokenCase{"WholeNumberBeyondEveryInteger",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "components": [{"type": "TestPanel", "fields": {"stats": {"hp": -1e300}}}]})"}},
                   {"Root.prefab.json", "TestPanel.stats.hp", "-1e+300 is outside"}},
        // A number a double holds but a float does not would load as infinity and be written back as null.
        BrokenCase{"RectBeyondAFloat",
                   {{"Root.prefab.json", R"({"name": "Root", "rect": {"size": [1, 3e125]}})"}},
                   {"Root.prefab.json", "rect.size", "3e+125 is beyond the range of a float"}},
        BrokenCase{"FieldBeyondAFloat",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "children": [{"name": "Box", "components": [
                         {"type": "Image", "fields": {"color": [1, 1, -1e39, 1]}}]}]})"}},
                   {"Root.prefab.json", "Image.color", "-1e+39 is beyond the range of its field"}},
        BrokenCase{"MisspelledKey", {{"Root.prefab.json", R"({"name": "Root", "chlidren": []})"}}, {"chlidren"}},
        BrokenCase{"MisspelledField",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "children": [{"name": "Box", "components": [
                         {"type": "Image", "fields": {"color": [1, 1, 1], "raycastTarge": false}}]}]})"}},
                   {"Root.prefab.json", "Root/Box", "Image", "unknown key \"raycastTarge\""}},
        BrokenCase{"FieldTheComponentLacks",
                   {{"Root.prefab.json", R"({"name": "Root", "components": [{"type": "TestLink", "fields": {"speed": 2}}]})"}},
                   {"Root.prefab.json", "Root", "TestLink", "unknown key \"speed\""}},
        BrokenCase{"MisspelledFieldInsideRecord",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "components": [{"type": "TestPanel", "fields": {"stats": {"hp": 1, "hpp": 2}}}]})"}},
                   {"Root.prefab.json", "Root", "TestPanel.stats", "unknown key \"hpp\""}},
        BrokenCase{"EnumWrittenAsNumber",
                   {{"Root.prefab.json", R"({"name": "Root", "components": [{"type": "TestPanel", "fields": {"mode": 2}}]})"}},
                   {"Root.prefab.json", "Root", "TestPanel.mode", "Off, On, Blinking"}},
        BrokenCase{"UnknownEnumName",
                   {{"Root.prefab.json",
                     R"({"name": "Root", "children": [{"name": "Label", "components": [
                         {"type": "Text", "fields": {"alignment": "MiddleCentre"}}]}]})"}},
                   {"Root.prefab.json", "Root/Label", "Text.alignment", "\"MiddleCentre\"", "MiddleCenter"}},
        BrokenCase{"MissingAsset",
                   {{"Root.prefab.json", R"({"name": "Root", "components": [{"type": "TestSprite", "fields": {"sprite": "UI/none"}}]})"}},
                   {"Root.prefab.json", "TestSprite.sprite", "UI/none"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.title); });

// The counterpart of the rows with numbers out of range: the two extreme values themselves must
// still load, so a range check that is off by one fails here.
TEST_F(PrefabTest, WholeNumbersLoadUpToBothEndsOfTheirRange) {
    // The forms ending in .0 count as whole numbers too, because their fraction is zero.
    for (const char* count : {"2147483647", "-2147483648", "2147483647.0", "-2147483648.0"}) {
        SCOPED_TRACE(count);
        // The number is joined in without quotation marks, so the JSON holds a number and not a
        // string. The tail closes the fields, the component, the list and the root, in that order.
        UseFiles({{"Ends.prefab.json",
                   std::string(R"({"name": "Ends", "components": [{"type": "TestPanel", "fields": {"count": )") + count + "}}]}"}});
        // Calls the loader itself and not Resources, which keeps what it has loaded by name, while
        // the name Ends stands for a new text in each pass.
        auto prefab = engine::PrefabLoader::Load(*engine, "Ends");
        // A double holds each 32-bit integer exactly, so comparing as doubles loses nothing and
        // lets stod read the forms with .0 as well.
        EXPECT_EQ(double(prefab.root->GetComponent<TestPanel>()->count), std::stod(count));
    }
}

// The checks are made on an instantiated copy, so the asset and the flags have to survive both the
// load and the copying.
TEST_F(PrefabTest, AssetFieldsLoadThroughTheAssetTypeAndEnabledFlagsTravel) {
    Object* button = Resources::Load<Object>("Widgets/Button");
    ASSERT_NE(button, nullptr);
    Object* copy = engine::Instantiate(*button);
    auto* sprite = copy->GetComponent<TestSprite>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->sprite, nullptr);
    EXPECT_EQ(sprite->sprite->AssetPath(), "UI/star");
    // Two components of one object differ in their flag, which shows that it is kept for each
    // component and not for the object.
    EXPECT_FALSE(sprite->Enabled());
    EXPECT_TRUE(copy->GetComponent<TestLink>()->Enabled());
}

// Takes a tree through the full circle: built in code, written to a file, loaded as a template,
// instantiated, and compared value by value with what was set here.
TEST_F(PrefabTest, TreeWrittenFromCodeReadsBackTheSame) {
    auto root = engine->CreateTemplate("Panel");
    root->rect.SetSize({640, 480});
    root->rect.SetAnchors({0, 0.25f}, {1, 0.75f});
    root->transform.SetLocalPosition({10, 20, 0});
    Object* close = engine->CreateObject("Close", root.get());
    close->SetActive(false);
    close->transform.SetLocalScale({0.5f, 0.5f, 1});
    Object* icon = engine->CreateObject("Icon", close);
    auto* link = icon->AddComponent<TestLink>();
    // This reference points up to the root, while those of the panel below point down, so the
    // written paths have to work in both directions.
    link->target = root.get();
    auto* sprite = icon->AddComponent<TestSprite>();
    sprite->sprite = TestPicture::LoadAsset("UI/star");
    sprite->SetEnabled(false);
    auto* panel = root->AddComponent<TestPanel>();
    panel->okBtn = close;
    // The null stands between two objects, so an entry lost in writing would move close from index
    // 2 to index 1.
    panel->items = {icon, nullptr, close};
    panel->link = link;
    panel->count = -7;
    panel->speed = 0.25f;
    // The quotation mark must be escaped in JSON and the slash need not be; the text has to come
    // back unchanged either way.
    panel->label = "quote \" and slash /";
    panel->offset = {1, 2};
    // 0x33, 0x66 and 0x99 are 51, 102 and 153 of 255, that is 0.2, 0.4 and 0.6. Unlike the other
    // fractions set here, these have no exact binary form, so they test the digits written.
    panel->tint = engine::Color::Hex(0x336699, 0.5f);
    panel->mode = TestMode::On;
    panel->stats = {42, icon};

    // The picture above came from the fixtures. From here on assets are looked up in the scratch
    // folder, which therefore needs its own copy of UI before Saved can load.
    UseFiles({});
    std::filesystem::copy(FixtureRoot() / "UI", scratch / "UI");
    engine::PrefabLoader::WriteFile(*root, scratch / "Saved.prefab.json");
    // Binary mode leaves the line ends as they are on the disk, which matters because the text is
    // compared byte by byte.
    std::ifstream saved(scratch / "Saved.prefab.json", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    // Formatting a text that is already canonical changes nothing, so the writer and the formatter
    // must agree on the layout.
    EXPECT_EQ(text, engine::PrefabFormat::FormatText(text)) << "written in the canonical layout";
    // The loader refuses an enumeration given as a number, so a number written here could not be
    // read back.
    EXPECT_NE(text.find("\"mode\": \"On\""), std::string::npos) << "enumerations by name";
    Object* loaded = Resources::Load<Object>("Saved");
    ASSERT_NE(loaded, nullptr);
    Object* copy = engine::Instantiate(*loaded);

    EXPECT_EQ(copy->Name(), "Panel");
    EXPECT_EQ(copy->rect.SizeDelta(), (engine::Vec2{640, 480}));
    EXPECT_EQ(copy->rect.AnchorMin(), (engine::Vec2{0, 0.25f}));
    EXPECT_EQ(copy->rect.AnchorMax(), (engine::Vec2{1, 0.75f}));
    EXPECT_EQ(copy->transform.LocalPosition(), (engine::Vec3{10, 20, 0}));
    Object* copyClose = copy->Find("Close");
    // The path leads through Close, which is inactive, and the lookup still has to succeed.
    Object* copyIcon = copy->Find("Close/Icon");
    ASSERT_NE(copyIcon, nullptr);
    EXPECT_FALSE(copyClose->ActiveSelf());
    EXPECT_EQ(copyClose->transform.LocalScale(), (engine::Vec3{0.5f, 0.5f, 1}));
    // The target is the root of this copy, neither the tree built above nor the loaded template.
    EXPECT_EQ(copyIcon->GetComponent<TestLink>()->target, copy);
    EXPECT_FALSE(copyIcon->GetComponent<TestSprite>()->Enabled());
    EXPECT_EQ(copyIcon->GetComponent<TestSprite>()->sprite->AssetPath(), "UI/star");
    auto* p = copy->GetComponent<TestPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->okBtn, copyClose);
    // Vectors of pointers compare by identity, so this checks the order, the empty slot and that
    // the objects are those of the copy.
    EXPECT_EQ(p->items, (std::vector<Object*>{copyIcon, nullptr, copyClose}));
    EXPECT_EQ(p->link, copyIcon->GetComponent<TestLink>());
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->speed, 0.25f);
    EXPECT_EQ(p->label, "quote \" and slash /");
    EXPECT_EQ(p->offset, (engine::Vec2{1, 2}));
    EXPECT_EQ(p->tint, engine::Color::Hex(0x336699, 0.5f));
    EXPECT_EQ(p->mode, TestMode::On);
    EXPECT_EQ(p->stats.hp, 42);
    EXPECT_EQ(p->stats.owner, copyIcon);
}

TEST_F(PrefabTest, WritingAnUnregisteredComponentFails) {
    // Cloneable makes the type a component that can be attached, but nothing registers it for
    // prefabs, so the writer has no name for it.
    struct Unlisted : engine::Cloneable<Unlisted> {};
    auto root = engine->CreateTemplate("Root");
    engine->CreateObject("Child", root.get())->AddComponent<Unlisted>();
    // A try block takes the place of EXPECT_THROW because the message is checked too. It must hold
    // the path of the object, Root/Child, and not just the root that was passed in.
    try {
        engine::PrefabLoader::Write(*root);
        // Reached only if Write returned normally; FAIL then records the failure and leaves the
        // test.
        FAIL() << "written";
    } catch (const engine::PrefabError& e) {
        EXPECT_NE(std::string(e.what()).find("Root/Child"), std::string::npos) << e.what();
    }
}

TEST_F(PrefabTest, WritingAnEnumValueWithoutANameFails) {
    auto root = engine->CreateTemplate("Root");
    // The cast gives a value that has no name among Off, On and Blinking. The error must show the
    // raw number, as there is no name to print.
    root->AddComponent<TestPanel>()->mode = static_cast<TestMode>(7);
    try {
        engine::PrefabLoader::Write(*root);
        FAIL() << "written";
    } catch (const engine::PrefabError& e) {
        EXPECT_NE(std::string(e.what()).find("Root: TestPanel.mode: 7"), std::string::npos) << e.what();
    }
}

// A prefab file has one root object, so the roots of a scene lie under a holder in the file. The
// link from Manager to a button deep below Canvas crosses between two roots and must survive the
// holder's removal.
TEST_F(PrefabTest, SceneOfSeveralRootsKeepsReferencesBetweenThem) {
    engine::RegisterPrefabScene(*engine, "Duo", "Scenes/Duo");
    engine->Scenes().Load("Duo");
    // A frame runs between asking for the scene and looking at it, so the test does not rely on
    // the switch happening inside Load.
    Frames(1);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Duo");
    ASSERT_EQ(engine->ActiveScene().RootCount(), 2);  // the holder is gone
    Object* manager = engine->FindByPath("Manager");
    Object* ok = engine->FindByPath("Canvas/Card/OkBtn");
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(ok, nullptr);
    // Unlike a template from Resources, the objects of a loaded scene are live.
    EXPECT_TRUE(ok->IsLive());
    EXPECT_EQ(manager->GetComponent<TestLink>()->target, ok);
}

// Every prefab of these tests loads: it parses, its references resolve, its nested prefabs and
// assets exist; and it is in the canonical layout. The game checks the prefabs it ships the same way, with its own components.
TEST_F(PrefabTest, EveryPrefabLoads) {
    std::set<std::string> loadedFromTests;
    for (const auto& root : {FixtureRoot()}) {
        // A folder that does not exist is passed over here; the set then stays empty and the
        // comparison at the end fails.
        if (!std::filesystem::is_directory(root)) continue;
        // Set before the loads below, because nested prefabs and assets are looked up under this
        // root as well.
        engine::AssetPaths::SetRoot(root);
        for (const std::string& relative : PrefabFilesUnder(root)) {
            SCOPED_TRACE((root / relative).string());
            ExpectPrefabLoads(*engine, relative);
            // Loading says nothing about layout, as JSON with other spacing loads just as well, so
            // the raw text is read and compared separately.
            std::ifstream in(root / relative, std::ios::binary);
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(text, engine::PrefabFormat::FormatText(text)) << "not in the canonical layout";
            if (root == FixtureRoot()) loadedFromTests.insert(relative);
        }
    }
    // The exact list keeps a walk that found nothing from passing. A prefab added to the fixtures
    // has to be added here too.
    EXPECT_EQ(loadedFromTests, (std::set<std::string>{"Panels/Card.prefab.json", "Scenes/Duo.prefab.json",
                                                      "Widgets/Button.prefab.json"}));
}
