/*
 * Checks how skeleton data is loaded, posed and drawn, by writing small JSON, atlas and picture
 * files to a scratch folder and loading them from there. The posing and drawing tests give a
 * SkeletonGraphic the loaded data, move its animation on by Advance or by engine frames, and
 * compare bones, slots or canvas pixels with values worked out by hand. The tests of faulty files
 * capture the log instead and look for a single error line. Many expected numbers rest on the
 * keys, offsets and order inside SkeletonJson, so a change there shifts them in several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "assets/AssetTestComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonError.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Resources.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "ui/UiTestUtil.h"

using engine::Color32;
using engine::SkeletonGraphic;
using engine::Vec2;

namespace {

// One page of four 16x16 squares in a row: red, blue, white and green.
const char* kAtlas = R"(Test.png
size: 64, 16
format: RGBA8888
filter: Linear, Linear
repeat: none
red
  bounds: 0, 0, 16, 16
blue
  bounds: 16, 0, 16, 16
white
  bounds: 32, 0, 16, 16
green
  bounds: 48, 0, 16, 16
)";

// Two overlapping squares, "low" then "high"; three bones in a chain for the transforms; an
// animation for each curve kind and one that loops.
std::string SkeletonJson(const std::string& slots = R"(
    { "name": "low", "bone": "root", "attachment": "red" },
    { "name": "high", "bone": "root", "attachment": "blue" })") {
    // The tests read bones and slots by index, in the order of the file: root 0, arm 1, hand 2,
    // finger 3, and low 0, high 1. Other slot text may reorder them but has to name bones and
    // attachments given here. The last keys set the lengths: curves ends at 3 seconds, turn at 2.
    return R"({
  "skeleton": { "spine": "4.1.24" },
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 100, "y": 50, "rotation": 90 },
    { "name": "hand", "parent": "arm", "x": 10, "scaleX": 2 },
    { "name": "finger", "parent": "hand", "x": 5, "y": 1 }
  ],
  "slots": [)" + slots + R"(
  ],
  "skins": [ { "name": "default", "attachments": {
    "low": { "red": { "x": -25, "width": 100, "height": 100 } },
    "high": { "blue": { "x": 25, "width": 100, "height": 100 }, "green": { "x": 25, "width": 100, "height": 100 } }
  } } ],
  "animations": {
    "curves": {
      "bones": { "finger": { "translatex": [
        { "time": 0, "value": 0 },
        { "time": 1, "value": 100, "curve": "stepped" },
        { "time": 2, "value": 200, "curve": [ 2.3333333, 300, 2.6666667, 300 ] },
        { "time": 3, "value": 300 }
      ] } },
      "slots": { "low": { "rgba": [ { "time": 0, "color": "ff0000ff" }, { "time": 3, "color": "0000ff7f" } ] } }
    },
    "turn": {
      "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 2, "value": 90 } ] } },
      "slots": { "high": { "attachment": [ { "time": 0, "name": "blue" }, { "time": 1, "name": "green" } ] } }
    }
  }
})";
}

// The text with the first occurrence of from replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    // A pattern that is no longer in the text fails the test here; otherwise the unchanged good
    // text would be loaded and the case would not contain the fault it is about.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Takes a test from skeleton text to a graphic on the canvas. The helpers write the same three
// files each time, so there is one test skeleton on disk at a time and a later call replaces the
// earlier one.
class SkeletonTest : public AssetTest {
protected:
    // Writes Anim/Test.json, its atlas and its page picture.
    void WriteSkeleton(const std::string& json, const std::string& atlas = kAtlas) {
        UseFiles({{"Anim/Test.json", json}, {"Anim/Test.atlas", atlas}});
        auto page = engine::Texture::Create(64, 16);
        const Color32 colours[] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {0, 255, 0, 255}};
        // Each column takes the colour of its square, so x = 20 gives 20 / 16 = 1, blue, in line
        // with the bounds in kAtlas. The colours are solid and distinct, so a canvas pixel tells
        // which part covered it.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x) page->SetPixel(x, y, colours[x / 16]);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(page->SavePng((scratch / "Anim/Test.png").string()));
    }

    // A graphic of the test skeleton centred on the canvas.
    SkeletonGraphic* AddGraphic(const std::string& json = SkeletonJson()) {
        WriteSkeleton(json);
        engine::Object* o = engine->CreateObject("Character");
        o->rect.SetSize({600, 600});
        auto* g = o->AddComponent<SkeletonGraphic>();
        // Load throws on a bad file, so a mistake in a test's own JSON ends that test here.
        g->skeletonData = engine::SkeletonData::Load("Anim/Test.json");
        return g;
    }

    Vec2 BoneOrigin(SkeletonGraphic& g, const char* bone) {
        const engine::Skeleton* s = g.Skeleton();
        const engine::Affine& w = s->BoneAt(s->Data().FindBone(bone)).world;
        return {w.tx, w.ty};
    }

    // Reads what was last drawn, so a frame has to run between a change and this call. The offset
    // counts from (540, 960), the middle of the canvas, where AddGraphic's skeleton has its root.
    Color32 CanvasPixel(Vec2 offsetFromCentre) {
        auto canvas = engine->GetService<engine::Renderer>().ReadCanvas();
        return uitest::Pixel(*canvas, Vec2{540, 960} + offsetFromCentre);
    }
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST_F(SkeletonTest, BoneChainComposesParentTransforms) {
    SkeletonGraphic* g = AddGraphic();
    // The arm turns its children's x axis upwards; the hand doubles lengths along it.
    ExpectNear(BoneOrigin(*g, "arm"), {100, 50});
    // The arm's 90 degrees make its x axis (0, 1), so the hand's 10 leads to (100, 50 + 10). The
    // hand's own axes are then (0, 2) and (-1, 0), and the finger's offset of 5 and 1 gives (100,
    // 60) + (0, 10) + (-1, 0) = (99, 70).
    ExpectNear(BoneOrigin(*g, "hand"), {100, 60});
    ExpectNear(BoneOrigin(*g, "finger"), {99, 70});
    const engine::Skeleton* s = g->Skeleton();
    const engine::Affine& finger = s->BoneAt(3).world;
    ExpectNear(finger.ApplyVector({1, 0}), {0, 2});
    ExpectNear(finger.ApplyVector({0, 1}), {-1, 0});

    // A pose change moves the whole chain below the bone.
    g->AnimationState().SetAnimation(0, "turn", false);
    g->Advance(2);
    // After the full 2 seconds the arm stands at 90 + 90 = 180 degrees. The hand moves to (100 -
    // 10, 50) with axes (-2, 0) and (0, -1), which puts the finger at (90 - 10, 50 - 1).
    ExpectNear(BoneOrigin(*g, "finger"), {80, 49});
}

TEST_F(SkeletonTest, EachCurveKindInterpolatesBetweenKeys) {
    SkeletonGraphic* g = AddGraphic();
    ASSERT_NE(g->AnimationState().SetAnimation(0, "curves", false), nullptr);
    // The Bézier handles lie at one and two thirds of the way from 2 to 3 seconds, so the curve's
    // parameter equals t, the time since the key at 2. With both handle values at 300 the result
    // is 200 + 100 * (1 - (1 - t)^3): 257.8125 for t = 0.25 and 287.5 for t = 0.5.
    struct Case {
        float time;
        float x;  // finger offset along the hand's axis (doubled by the hand's scale)
    } cases[] = {
        {0.25f, 25},      // linear
        {1.0f, 100},      {1.5f, 100}, {1.99f, 100},  // stepped holds until the next key
        {2.25f, 257.8125f}, {2.5f, 287.5f},            // Bézier: the value rushes ahead of time
        {3.0f, 300},      {4.0f, 300},                 // after the last key
    };
    float at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Advance adds to the time already played, so it gets only the step since the previous
        // case: 0.25, then 0.75, then 0.5. The cases therefore have to stay in rising order of
        // time.
        g->Advance(c.time - at);
        at = c.time;
        // The finger sits at hand + (5 + x) along the hand's x axis, which points up with length 2.
        EXPECT_NEAR(BoneOrigin(*g, "finger").y, 60 + 2 * (5 + c.x), 2e-2f);
    }
    const engine::Color& low = g->Skeleton()->SlotAt(0).color;
    // Playback now stands at 4 seconds, past the last colour key at 3, so that key's value holds:
    // no red, and alpha 7f, which is 127 of 255.
    EXPECT_NEAR(low.r, 0, 1e-3f);
    EXPECT_NEAR(low.a, 127 / 255.0f, 1e-3f);
    // Setting the animation again starts it from zero. 1.5 of its 3 seconds is halfway from red to
    // blue, so both channels read 0.5.
    g->AnimationState().SetAnimation(0, "curves", false);
    g->Advance(1.5f);
    EXPECT_NEAR(g->Skeleton()->SlotAt(0).color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(g->Skeleton()->SlotAt(0).color.b, 0.5f, 1e-3f);
}

TEST_F(SkeletonTest, LoopingWrapsAndAFrameAdvancesInScaledTime) {
    // The animation lasts 2 seconds and turns the arm 45 degrees a second, so 2.5 looping seconds
    // wrap to 0.5 and give 90 + 22.5 = 112.5. Exactly 4 seconds wrap to the start, with the setup
    // rotation and the blue attachment back. Without looping the end pose, 180 and green, holds
    // however long it runs.
    struct Case {
        bool loop;
        float seconds;
        float rotation;  // of the arm, from its setup 90
        int attachment;  // of the high slot: 0 blue, 1 green
    } cases[] = {
        {true, 0.5f, 112.5f, 0}, {true, 2.5f, 112.5f, 0}, {true, 3.0f, 135, 1}, {true, 4.0f, 90, 0},
        {false, 2.5f, 180, 1},   {false, 40, 180, 1},
    };
    SkeletonGraphic* g = AddGraphic();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loop << " " << c.seconds);
        // Restarts the playback, so each case counts its seconds from zero.
        g->AnimationState().SetAnimation(0, "turn", c.loop);
        g->Advance(c.seconds);
        const engine::Skeleton* s = g->Skeleton();
        EXPECT_NEAR(s->BoneAt(1).rotation, c.rotation, 1e-3f);
        EXPECT_EQ(s->SlotAt(1).attachment, c.attachment);
    }

    // Frames move it by the engine's scaled time, times the graphic's own scale.
    g->AnimationState().SetAnimation(0, "turn", true);
    engine->GetTime().SetTimeScale(0.5f);
    g->timeScale = 2;
    // 30 frames are half a second, and the engine's scale of 0.5 and the graphic's 2 cancel out,
    // so the arm is where the first case had it after 0.5 seconds.
    Frames(30);
    EXPECT_NEAR(g->Skeleton()->BoneAt(1).rotation, 112.5f, 1e-2f);
}

TEST_F(SkeletonTest, SlotsDrawInTheirOrderInOneCallPerPage) {
    const std::string lowFirst = R"(
    { "name": "low", "bone": "root", "attachment": "red" },
    { "name": "high", "bone": "root", "attachment": "blue" })";
    const std::string highFirst = R"(
    { "name": "high", "bone": "root", "attachment": "blue" },
    { "name": "low", "bone": "root", "attachment": "red" })";
    // The slot text is held by reference, so lowFirst and highFirst have to outlive the cases.
    struct Case {
        const std::string& slots;
        Color32 overlap;
    } cases[] = {{lowFirst, {0, 0, 255, 255}}, {highFirst, {255, 0, 0, 255}}};
    for (const Case& c : cases) {
        SkeletonGraphic* g = AddGraphic(SkeletonJson(c.slots));
        Frames(1);
        // Red spans x from -75 to 25 and blue from -25 to 75. The centre lies in both, where the
        // later slot wins, while -60 and 60 each lie in one square only.
        EXPECT_EQ(CanvasPixel({0, 0}), c.overlap);
        EXPECT_EQ(CanvasPixel({-60, 20}), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(CanvasPixel({60, -20}), (Color32{0, 0, 255, 255}));
        // Both regions are on the same atlas page, so the two parts have to go out as one batch.
        EXPECT_EQ(engine->GetService<engine::Renderer>().DrawCalls(), 1);
        g->GetObject().Destroy();
        // The old graphic has to be gone before the next case, or it would show up in that case's
        // pixels and draw calls.
        Frames(1);
    }
}

TEST_F(SkeletonTest, AFileNamingWhatIsNotThereFailsWithOneLineNamingFileAndName) {
    const std::string good = SkeletonJson();
    auto replaced = [&](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
    // Some edits break two things at once: with blue renamed to cyan the region is unknown, and
    // the high slot loses its attachment as well. Since one line is expected for each file,
    // loading has to end at the first fault, and the name says which fault that is.
    struct Case {
        std::string json;
        std::string name;
    } cases[] = {
        {replaced(R"("parent": "arm", "x": 10)", R"("parent": "elbow", "x": 10)"), "bone \"hand\": no bone \"elbow\""},
        {replaced(R"("name": "low", "bone": "root")", R"("name": "low", "bone": "leg")"), "no bone \"leg\""},
        {replaced(R"("attachment": "red")", R"("attachment": "hat")"), "slot \"low\": no attachment \"hat\""},
        {replaced(R"("low": { "red")", R"("tail": { "red")"), "no slot \"tail\""},
        {replaced(R"("bones": { "finger")", R"("bones": { "thumb")"), "animation \"curves\": no bone \"thumb\""},
        {replaced(R"("slots": { "low")", R"("slots": { "nose")"), "no slot \"nose\""},
        {replaced(R"("name": "green")", R"("name": "purple")"), "no attachment \"purple\""},
        {replaced(R"("blue": { "x")", R"("cyan": { "x")"), "no region \"cyan\""},
        {replaced(R"("curve": "stepped")", R"("curve": [1, 2])"), "curve"},
        {replaced(R"("skeleton")", R"("ik": [ { "name": "reach" } ], "skeleton")"), "ik: constraints are not supported"},
        {"{ \"bones\": [", "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSkeleton(c.json);
        engine::LogCapture log;
        EXPECT_EQ(engine::SkeletonData::LoadAsset("Anim/Test.json"), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("Anim/Test.json: "), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.name), std::string::npos) << log.Lines()[0].text;
    }
    // Three numbers stand where the bounds need four. This also shows the difference between the
    // two calls: Load throws, while LoadAsset logs and returns null.
    WriteSkeleton(good, "Test.png\nsize: 64, 16\nred\n  bounds: 0, 0, 16\n");
    EXPECT_THROW(engine::SkeletonData::Load("Anim/Test.json"), engine::SkeletonError);
    WriteSkeleton(good);
    // The same path has failed repeatedly by now, so this holds only if a failure is not
    // remembered for it.
    EXPECT_NE(engine::SkeletonData::LoadAsset("Anim/Test.json"), nullptr);
}

// A member of the wrong type anywhere in a skeleton or its atlas fails the load as any other fault
// of the file does: one line naming the file, and a character prefab holding it loads without it.
TEST_F(SkeletonTest, AFileOfTheWrongShapeFailsWithOneLineNamingTheFile) {
    const std::string good = SkeletonJson();
    const std::string defaultSkin = R"("skins": [ { "name": "default", )";
    // The edits keep the JSON well formed, for example by moving the old attachments object under
    // "unused", so that the check of types fails and not the parser. The file is the place
    // expected in front of the problem; for an atlas it can carry a line counted from 1, such as 7
    // for the bounds of red. The words nan and inf are accepted by C's own float parsing, so the
    // atlas reader has to refuse them itself.
    struct Case {
        std::string json, atlas;
        std::string file, problem;
    } cases[] = {
        {Replaced(good, defaultSkin, R"("skins": [ { "name": 5 }, { "name": "default", )"), kAtlas, "Anim/Test.json",
         "skins: \"name\" must be a string"},
        {Replaced(good, defaultSkin, R"("skins": [ 7, { "name": "default", )"), kAtlas, "Anim/Test.json",
         "skins: every skin must be an object"},
        {Replaced(good, R"("attachments": {)", R"("attachments": 3, "unused": {)"), kAtlas, "Anim/Test.json",
         "skin \"default\": \"attachments\" must be an object"},
        {Replaced(good, R"("low": { "red": { "x": -25, "width": 100, "height": 100 } })", R"("low": [ "red" ])"), kAtlas,
         "Anim/Test.json", "skin \"default\": slot \"low\": expected an object of attachments"},
        {Replaced(good, R"({ "name": "root" })", R"({ "name": [ "root" ] })"), kAtlas, "Anim/Test.json",
         "bones: \"name\" must be a string"},
        {Replaced(good, R"("x": 100)", R"("x": "100")"), kAtlas, "Anim/Test.json", "bone \"arm\": \"x\" must be a number"},
        {Replaced(good, R"({ "time": 0, "value": 0 },)", "7,"), kAtlas, "Anim/Test.json",
         "animation \"curves\": bone \"finger\": translatex: every key must be an object"},
        {good, Replaced(kAtlas, "bounds: 0, 0, 16, 16", "bounds: nan, 0, 16, 16"), "Anim/Test.atlas:7",
         "bounds of region \"red\" needs 4 numbers"},
        {good, Replaced(kAtlas, "size: 64, 16", "size: inf, 16"), "Anim/Test.atlas:2", "size needs two numbers"},
        {good, Replaced(kAtlas, "Test.png\n", ".\n"), "Anim/Test.atlas", "page picture \".\" not found"},
    };
    int tried = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        WriteSkeleton(c.json, c.atlas);
        // A prefab of its own each time: templates are kept once loaded.
        std::string character = "Anim/Character" + std::to_string(++tried);
        UseFiles({{character + ".prefab.json", R"({
  "name": "Character",
  "components": [ { "type": "SkeletonGraphic", "fields": { "skeletonData": "Anim/Test.json" } } ]
})"}});
        engine::LogCapture log;
        EXPECT_EQ(engine::SkeletonData::LoadAsset("Anim/Test.json"), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.file + ": " + c.problem), std::string::npos) << log.Lines()[0].text;

        // The log is checked before this, since the prefab refers to the same bad file. The
        // component must survive with null data, unlike an unknown field, which fails the whole
        // prefab.
        engine::Object* loaded = engine::Resources::Load<engine::Object>(character);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetComponent<SkeletonGraphic>()->skeletonData, nullptr);
    }
}

// A bone scaled far beyond any screen (1e30, and past what a float holds through a second such
// bone) takes its part to where no pixel can be told from the next: that part is left out and the
// rest is drawn. A part merely much larger than the screen covers it.
TEST_F(SkeletonTest, APartScaledFarBeyondTheScreenIsLeftOutAndTheRestDrawn) {
    // 1e30 fits in a float, but two such bones in a chain give 1e60, past the limit of about
    // 3.4e38, so the transform is no longer finite. At 1e5 the square is 100 * 1e5 = 1e7 units
    // wide, which still has to be drawn.
    struct Case {
        const char* what;
        std::string bones;
        bool covers;  // the green part over the red one at the centre
    } cases[] = {
        {"turned", R"({ "name": "big", "parent": "root", "scaleX": 1e30, "scaleY": 1e30, "rotation": 30 })", false},
        {"upright", R"({ "name": "big", "parent": "root", "scaleX": 1e30, "scaleY": 1e30 })", false},
        {"stretched upright", R"({ "name": "big", "parent": "root", "scaleX": 1e30 })", false},
        {"beyond a float", R"({ "name": "very", "parent": "root", "scaleX": 1e30, "scaleY": 1e30 },
    { "name": "big", "parent": "very", "scaleX": 1e30, "scaleY": 1e30, "rotation": 45 })", false},
        {"much larger than the screen", R"({ "name": "big", "parent": "root", "scaleX": 1e5, "scaleY": 1e5, "rotation": 30 })",
         true},
    };
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonGraphic* g = AddGraphic(R"({
  "bones": [ { "name": "root" }, )" + c.bones + R"( ],
  "slots": [ { "name": "low", "bone": "root", "attachment": "red" }, { "name": "huge", "bone": "big", "attachment": "green" } ],
  "skins": [ { "name": "default", "attachments": {
    "low": { "red": { "width": 100, "height": 100 } },
    "huge": { "green": { "width": 100, "height": 100 } }
  } } ]
})");
        ASSERT_NE(g->skeletonData, nullptr);
        Frames(1);
        EXPECT_EQ(CanvasPixel({0, 0}), c.covers ? green : red);
        // This point is well off the red square, which ends 50 units from the centre, and outside
        // the graphic's 600 by 600 rect. It shows whether the big part fills the canvas or leaves
        // the background alone.
        EXPECT_EQ(CanvasPixel({-300, 700}), c.covers ? green : black);
        g->GetObject().Destroy();
        Frames(1);
    }
}

TEST_F(SkeletonTest, TheSkeletonShaderDrawsAdditivePartsAndAnUnknownNameKeepsTheShader) {
    const std::string glow = R"(
    { "name": "low", "bone": "root", "attachment": "red" },
    { "name": "high", "bone": "root", "attachment": "green", "blend": "additive" })";
    SkeletonGraphic* g = AddGraphic(SkeletonJson(glow));
    Frames(1);
    EXPECT_EQ(g->Material().ShaderName(), "UI/Default");
    EXPECT_EQ(CanvasPixel({0, 0}), (Color32{0, 255, 0, 255}));  // drawn over, as any picture
    g->Material().SetShader("UI/Skeleton");
    Frames(1);
    EXPECT_EQ(CanvasPixel({0, 0}), (Color32{255, 255, 0, 255}));  // added to the red below

    engine::LogCapture log;
    g->Material().SetShader("Spine/Skeleton Tint");
    g->Material().SetShader("Spine/Skeleton Tint");
    // The unknown name is set twice but may be logged only once, and the shader that was in force
    // before stays in use.
    EXPECT_EQ(log.Count("Spine/Skeleton Tint"), 1);
    EXPECT_EQ(g->Material().ShaderName(), "UI/Skeleton");
    Frames(1);
    EXPECT_EQ(CanvasPixel({0, 0}), (Color32{255, 255, 0, 255}));
}

TEST_F(SkeletonTest, APrefabHoldsTheGraphicAndEachCopyPlaysOnItsOwn) {
    WriteSkeleton(SkeletonJson());
    UseFiles({{"Anim/Character.prefab.json", R"({
  "name": "Character",
  "rect": { "size": [600, 600] },
  "components": [
    {
      "type": "SkeletonGraphic",
      "fields": {
        "material": { "shader": "UI/Skeleton" },
        "skeletonData": "Anim/Test.json",
        "startingAnimation": "turn",
        "timeScale": 0.5
      }
    }
  ]
})"}});
    engine::Object* tmpl = engine::Resources::Load<engine::Object>("Anim/Character");
    ASSERT_NE(tmpl, nullptr);
    engine::Object* first = engine::Instantiate(*tmpl, nullptr);
    Frames(60);
    engine::Object* second = engine::Instantiate(*tmpl, nullptr);
    Frames(1);
    auto* a = first->GetComponent<SkeletonGraphic>();
    auto* b = second->GetComponent<SkeletonGraphic>();
    EXPECT_EQ(b->Material().ShaderName(), "UI/Skeleton");
    // The prefab sets neither raycastTarget nor looping, so this and the loop check below read
    // what the graphic does by default.
    EXPECT_FALSE(b->raycastTarget);
    // Each frame adds 1/60 * 0.5 = 1/120 second. The first copy has run 60 + 1 frames and the
    // second one, so the two times differ only if the copies share no playback state.
    EXPECT_NEAR(a->AnimationState().Current(0)->time, 61 / 120.0f, 1e-4f);
    EXPECT_NEAR(b->AnimationState().Current(0)->time, 1 / 120.0f, 1e-4f);
    EXPECT_TRUE(a->AnimationState().Current(0)->loop);

    UseFiles({{"Anim/Bad.prefab.json", R"({
  "name": "Bad",
  "components": [ { "type": "SkeletonGraphic", "fields": { "skeletonData": "Anim/Test.json", "speed": 2 } } ]
})"}});
    engine::LogCapture log;
    // A field the component does not know fails the whole template, so a misspelt name cannot pass
    // unnoticed.
    EXPECT_EQ(engine::Resources::Load<engine::Object>("Anim/Bad"), nullptr);
    EXPECT_TRUE(log.Contains("unknown key \"speed\""));
}

// A posed character-like skeleton (a chain of rotated, scaled and tinted parts, one faded, one
// additive) drawn through the renderer, against a stored picture.
TEST_F(SkeletonTest, ADrawnSkeletonMatchesTheReferencePicture) {
    WriteSkeleton(R"({
  "bones": [
    { "name": "root", "y": -200 },
    { "name": "body", "parent": "root", "y": 100, "rotation": 10, "scaleY": 1.5 },
    { "name": "head", "parent": "body", "y": 150, "rotation": -25, "shearX": 15 },
    { "name": "arm", "parent": "body", "x": 80, "y": 60, "rotation": -60, "scaleX": 1.8 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "blue" },
    { "name": "arm", "bone": "arm", "color": "ffffffa0", "attachment": "red" },
    { "name": "head", "bone": "head", "color": "ffd0a0ff", "attachment": "white" },
    { "name": "shine", "bone": "head", "attachment": "green", "blend": "additive" }
  ],
  "skins": [ { "name": "default", "attachments": {
    "body": { "blue": { "width": 160, "height": 120 } },
    "arm": { "red": { "x": 60, "width": 120, "height": 30 } },
    "head": { "white": { "width": 140, "height": 140, "rotation": 45 } },
    "shine": { "green": { "x": 20, "y": 20, "width": 40, "height": 40, "color": "ffffff80" } }
  } } ],
  "animations": { "wave": { "bones": { "arm": { "rotate": [ { "time": 0 }, { "time": 1, "value": 80 } ] } } } }
})");
    engine->GetService<engine::Renderer>().SetClearColor(engine::Color::Hex(0x303848));
    engine::Object* o = engine->CreateObject("Character");
    o->rect.SetSize({800, 800});
    o->transform.SetLocalScale({1.5f, 1.5f, 1});
    auto* g = o->AddComponent<SkeletonGraphic>();
    g->skeletonData = engine::SkeletonData::Load("Anim/Test.json");
    // The shine slot's additive blend takes effect under this shader; UI/Default would draw it
    // plainly over the head.
    g->Material().SetShader("UI/Skeleton");
    g->AnimationState().SetAnimation(0, "wave", true);
    g->Advance(0.5f);
    // The frame moves the animation on as well, so the picture shows the wave at 0.5 + 1/60
    // seconds. Running more frames here would change the pose and call for a new reference.
    Frames(1);
    auto canvas = engine->GetService<engine::Renderer>().ReadCanvas();
    ASSERT_TRUE(canvas);
    std::string reference = std::string(JIGSAW_ANIM_REFERENCE_DIR) + "/skeleton.png";
    // With the variable set, the run writes its own picture as the reference and ends as skipped,
    // so it does not count as a comparison. A second run without the variable does the comparing.
    if (std::getenv("JIGSAW_UPDATE_REFERENCE")) {
        std::filesystem::create_directories(JIGSAW_ANIM_REFERENCE_DIR);
        ASSERT_TRUE(canvas->SavePng(reference));
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    auto expected = engine::Texture::LoadFile(reference);
    ASSERT_TRUE(expected) << "no reference picture; run with JIGSAW_UPDATE_REFERENCE=1";
    // Stops at a different amount of pixel data before the two pictures are compared pixel by
    // pixel.
    ASSERT_EQ(canvas->Pixels().size(), expected->Pixels().size());
    EXPECT_EQ(uitest::Differing(*canvas, *expected, 8), 0);
}
