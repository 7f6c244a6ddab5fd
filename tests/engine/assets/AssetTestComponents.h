/*
 * Provides the components and the fixture the asset tests share. Each component lists its fields
 * by name in Bind, through which the engine reads them from prefab data. AssetTest registers the
 * components and points the asset root at the test prefabs; a test that needs other files calls
 * UseFiles, which switches the root to a scratch folder. The root is shared by the whole process,
 * so the destructor puts the old one back.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/core/Binder.h"
#include "engine/core/Color.h"
#include "engine/platform/AssetPaths.h"

// Components the prefab tests store, one field of every kind the loader reads.
class TestLink : public engine::Cloneable<TestLink> {
public:
    void Bind(engine::Binder& b) override { b("target", target); }
    engine::Object* target = nullptr;
};

// A path asset that needs no decoder: it only remembers its name.
struct TestPicture {
    std::string path;
    const std::string& AssetPath() const { return path; }
    // Succeeds for any path and does not touch the disk, so a prefab can name a picture that has
    // no file.
    static std::shared_ptr<TestPicture> LoadAsset(const std::string& path) {
        auto picture = std::make_shared<TestPicture>();
        picture->path = path;
        return picture;
    }
};

class TestSprite : public engine::Cloneable<TestSprite> {
public:
    void Bind(engine::Binder& b) override { b("sprite", sprite); }
    std::shared_ptr<TestPicture> sprite;
};

enum class TestMode { Off, On, Blinking };

// The names stand in enumerator order, so a value is its name's index: Blinking is 2 and names[2].
// The argument only selects the overload. The array is static, which keeps the returned span
// valid.
inline std::span<const std::string_view> EnumNames(TestMode) {
    static constexpr std::string_view names[] = {"Off", "On", "Blinking"};
    return names;
}

// A plain struct with a Bind of its own, so its fields form a nested group inside the component
// that holds it.
struct TestStats {
    int hp = 0;
    engine::Object* owner = nullptr;
    void Bind(engine::Binder& b) {
        b("hp", hp);
        b("owner", owner);
    }
};

class TestPanel : public engine::Cloneable<TestPanel> {
public:
    void Bind(engine::Binder& b) override {
        b("okBtn", okBtn);
        b("title", title);
        b("items", items);
        b("link", link);
        b("count", count);
        b("speed", speed);
        b("label", label);
        b("offset", offset);
        b("tint", tint);
        b("mode", mode);
        b("stats", stats);
    }
    // Keeps what okBtn was when OnCreate ran, so a test can tell whether references were already
    // filled in by then.
    void OnCreate() override { okBtnAtCreate = okBtn; }

    engine::Object* okBtn = nullptr;
    engine::Object* title = nullptr;
    std::vector<engine::Object*> items;
    // Points at a component, where okBtn and title point at objects.
    TestLink* link = nullptr;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Vec2 offset;
    engine::Color tint;
    TestMode mode = TestMode::Off;
    TestStats stats;
    engine::Object* okBtnAtCreate = nullptr;
};

// A fresh engine whose asset folder is the test prefabs (or a scratch folder); the folder of the
// build is restored afterwards.
class AssetTest : public EngineTest {
protected:
    // buildRoot is set in the initializer list, before SetRoot in the body replaces the value it
    // saves.
    AssetTest() : buildRoot(engine::AssetPaths::Root()) {
        engine::RegisterEngineComponents();
        engine::ComponentRegistry::Register<TestLink>();
        engine::ComponentRegistry::Register<TestPanel>();
        engine::ComponentRegistry::Register<TestSprite>();
        engine::AssetPaths::SetRoot(FixtureRoot());
    }
    ~AssetTest() override {
        engine::AssetPaths::SetRoot(buildRoot);
        if (!scratch.empty()) std::filesystem::remove_all(scratch);
    }

    static std::filesystem::path FixtureRoot() { return JIGSAW_TEST_PREFABS; }

    // Writes files into a scratch folder and makes it the asset folder.
    void UseFiles(const std::vector<std::pair<std::string, std::string>>& files) {
        // The first call makes the folder; later calls in the same test add to it. The process id
        // and test name keep tests that run in parallel apart.
        if (scratch.empty()) {
            std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            // Names of parameterized tests contain a slash, which would otherwise make a
            // subfolder: "Keeps/Case" becomes "Keeps_Case".
            std::replace(test.begin(), test.end(), '/', '_');
            scratch = std::filesystem::temp_directory_path() /
                      ("jigsaw-assets-" + std::to_string(::getpid()) + "-" + test);
            // Process ids are reused, so an earlier run may have left a folder of this name.
            std::filesystem::remove_all(scratch);
            std::filesystem::create_directories(scratch);
        }
        for (auto& [name, text] : files) {
            auto file = scratch / name;
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before anything reads it.
            std::ofstream(file) << text;
        }
        engine::AssetPaths::SetRoot(scratch);
    }

    std::filesystem::path buildRoot;
    // Empty until UseFiles is first called, which is how the destructor knows whether there is a
    // folder to delete.
    std::filesystem::path scratch;
};
