#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "AssetTestComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/PrefabFormat.h"
#include "engine/assets/Resources.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/JsonText.h"

namespace deepjson {

constexpr int kDeep = 100000;

std::string DeepList() { return std::string(kDeep, '[') + std::string(kDeep, ']'); }

// An object whose only child has one child, and so on, depth objects in all.
std::string NestedChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "C", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

using DeepJsonTest = AssetTest;

// Each JSON file the engine reads refuses a document nested far too deep with one line naming the
// file, before anything walks it: the walks recurse once a level, and 100,000 levels ran off the
// end of the stack.
TEST_F(DeepJsonTest, EveryAssetFileRefusesADocumentNestedTooDeepNamingTheFile) {
    const std::string tooDeep = "nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
    struct Case {
        const char* source;
        std::vector<std::pair<std::string, std::string>> files;
        std::function<bool()> loads;
        std::string logged;
    } cases[] = {
        {"prefab of 50,000 nested children",
         {{"Root.prefab.json", R"({"name": "Root", "children": [)" + NestedChildren(50000) + "]}"}},
         [] { return engine::Resources::Load<engine::Object>("Root") != nullptr; },
         "Root.prefab.json: " + tooDeep},
        {"skeleton",
         {{"Anim/Deep.json", R"({"bones": )" + DeepList() + "}"}, {"Anim/Deep.atlas", "Deep.png\nsize: 4, 4\nred\n  bounds: 0, 0, 4, 4\n"}},
         [] { return engine::SkeletonData::LoadAsset("Anim/Deep.json") != nullptr; },
         "Anim/Deep.json: (file): malformed JSON"},
        {"slice borders",
         {{"UI/slices.json", R"({"panel": )" + DeepList() + "}"}},
         [] { return engine::Sprite::LoadAsset("UI/panel")->Border().Any(); },
         "slices.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        UseFiles(c.files);
        std::filesystem::create_directories(scratch / "Anim");
        std::filesystem::create_directories(scratch / "UI");
        ASSERT_TRUE(engine::Texture::Create(4, 4)->SavePng((scratch / "Anim/Deep.png").string()));
        ASSERT_TRUE(engine::Texture::Create(4, 4)->SavePng((scratch / "UI/panel.png").string()));
        engine::LogCapture log;
        EXPECT_FALSE(c.loads());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(tooDeep), std::string::npos) << log.Lines()[0].text;
    }
    // The formatter of the asset tool refuses it too, before its own walk.
    EXPECT_THROW(engine::PrefabFormat::FormatText(R"({"name": "Root", "children": [)" + NestedChildren(50000) + "]}"),
                 engine::JsonTooDeep);
}

}  // namespace deepjson
