/*
 * Checks the life of an asset handle from LoadAsync to Release. A load starts as Running, is
 * finished by later frames on the main thread, and then calls the continuations given to Completed
 * in the order they were added. Handles of one address share a template, which lives until the
 * last of them is released. Tests start loads, add continuations, run FramesUntilDone and then
 * look at status, result and the queue's in-flight count.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AssetTestComponents.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/LogCapture.h"

using engine::AssetHandle;
using engine::AssetLoader;
using Status = engine::AssetHandle::Status;

class AssetLoaderTest : public AssetTest {
protected:
    // A frame that applies what the test queued (a destroy, say), then frames until the handles
    // are done, each once the worker threads' reads have come back.
    void FramesUntilDone(std::initializer_list<const AssetHandle*> handles) {
        // The assertions here leave only this helper when they fail; the calling test goes on with
        // its next line.
        Frames(1);
        ASSERT_TRUE(SettleFrames()) << "loads did not finish";
        for (auto* h : handles) ASSERT_TRUE(h->IsDone()) << h->Address();
    }
};

TEST_F(AssetLoaderTest, LoadSucceedsLaterOnTheMainThreadAndCountsAsInFlight) {
    // Returns before anything is loaded, which is why the status is Running, the result null and
    // the in-flight count 1 until frames run.
    auto handle = AssetLoader::LoadAsync("Panels/Card.prefab");
    EXPECT_EQ(handle->GetStatus(), Status::Running);
    EXPECT_EQ(handle->Result(), nullptr);
    EXPECT_EQ(engine->Queue().InFlight(), 1);
    std::vector<std::string> order;
    std::thread::id ranOn;
    // An unowned continuation is tied to no object, so no object's destruction can cancel it.
    handle->Completed({engine::Owner::Unowned(), [&](AssetHandle& h) {
        ranOn = std::this_thread::get_id();
        order.push_back(h.GetStatus() == Status::Succeeded ? "first:ok" : "first:failed");
    }});
    handle->Completed({engine::Owner::Unowned(), [&](AssetHandle&) { order.push_back("second"); }});

    FramesUntilDone({handle.get()});
    EXPECT_EQ(handle->GetStatus(), Status::Succeeded);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<std::string>{"first:ok", "second"}));
    EXPECT_EQ(engine->Queue().InFlight(), 0);
    ASSERT_NE(handle->Result(), nullptr);
    EXPECT_EQ(handle->Result()->Name(), "Card");
    EXPECT_FALSE(handle->Result()->IsLive());
    engine::Object* copy = engine::Instantiate(*handle->Result());
    // The copy's field must point at the copy's own child, not at the one in the template it was
    // made from.
    EXPECT_EQ(copy->GetComponent<TestPanel>()->okBtn, copy->Find("OkBtn"));

    // Added after the end: runs at once.
    bool late = false;
    handle->Completed({engine::Owner::Unowned(), [&](AssetHandle&) { late = true; }});
    EXPECT_TRUE(late);
}

TEST_F(AssetLoaderTest, MissingOrBrokenAddressFailsWithTheReason) {
    // Makes the scratch folder the asset root, so the Role9 prefab has no file there, while Bad
    // has one that names an unregistered component type.
    UseFiles({{"Bad.prefab.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})"}});
    engine::LogCapture log;
    auto missing = AssetLoader::LoadAsync("Roles/Role9.prefab");
    auto broken = AssetLoader::LoadAsync("Bad");
    Status seen = Status::Running;
    missing->Completed({engine::Owner::Unowned(), [&](AssetHandle& h) { seen = h.GetStatus(); }});
    FramesUntilDone({missing.get(), broken.get()});
    EXPECT_EQ(seen, Status::Failed);
    EXPECT_EQ(missing->Result(), nullptr);
    EXPECT_NE(missing->Error().find("Roles/Role9.prefab.json"), std::string::npos) << missing->Error();
    EXPECT_EQ(broken->GetStatus(), Status::Failed);
    EXPECT_NE(broken->Error().find("Nope"), std::string::npos) << broken->Error();
    // One error line for each failed load, whether or not anyone added a continuation.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(engine->Queue().InFlight(), 0);
}

TEST_F(AssetLoaderTest, LoadsOfOneAddressShareTheTemplateUntilAllAreReleased) {
    // The address with and without its .prefab ending means the same asset, so both handles get
    // the same template pointer.
    auto a = AssetLoader::LoadAsync("Widgets/Button");
    auto b = AssetLoader::LoadAsync("Widgets/Button.prefab");
    FramesUntilDone({a.get(), b.get()});
    ASSERT_NE(a->Result(), nullptr);
    EXPECT_EQ(a->Result(), b->Result());

    // Already loaded: still completes in a later frame, not inside LoadAsync.
    auto c = AssetLoader::LoadAsync("Widgets/Button");
    EXPECT_EQ(c->GetStatus(), Status::Running);
    FramesUntilDone({c.get()});
    EXPECT_EQ(c->Result(), a->Result());

    // Watches the template without keeping it alive, so it expires exactly when the last handle
    // lets go.
    std::weak_ptr<const void> alive = a->Result()->LifeToken();
    a->Release();
    c->Release();
    // A released handle gives no result even while other handles keep the template loaded.
    EXPECT_EQ(a->Result(), nullptr);
    EXPECT_TRUE(a->IsReleased());
    EXPECT_FALSE(alive.expired());  // b still holds it
    b->Release();
    EXPECT_TRUE(alive.expired());
}

TEST_F(AssetLoaderTest, ReleasedHandleRunsNoContinuation) {
    auto handle = AssetLoader::LoadAsync("Widgets/Button");
    bool ran = false;
    handle->Completed({engine::Owner::Unowned(), [&](AssetHandle&) { ran = true; }});
    handle->Release();
    // A second load of the same address gives the frames something to finish, so the silent
    // continuation is not just a matter of too few frames.
    auto other = AssetLoader::LoadAsync("Widgets/Button");
    FramesUntilDone({other.get()});
    EXPECT_FALSE(ran);
    // Release froze the handle in the state it had; the load's end no longer reaches it.
    EXPECT_EQ(handle->GetStatus(), Status::Running);
    EXPECT_EQ(engine->Queue().InFlight(), 0);
}

TEST_F(AssetLoaderTest, EngineShutsDownCleanlyWithLoadsInFlight) {
    auto loaded = AssetLoader::LoadAsync("Widgets/Button");
    FramesUntilDone({loaded.get()});
    auto running = AssetLoader::LoadAsync("Panels/Card");
    bool ran = false;
    running->Completed({engine::Owner::Unowned(), [&](AssetHandle&) { ran = true; }});
    // The app refers to the engine and so has to be destroyed before it.
    app.reset();
    engine.reset();
    // The handles outlive the engine: the unfinished one never completes, the finished one can
    // still be released.
    EXPECT_FALSE(ran);
    EXPECT_EQ(running->GetStatus(), Status::Running);
    loaded->Release();
    EXPECT_EQ(loaded->Result(), nullptr);
}

TEST_F(AssetLoaderTest, AContinuationWhoseOwnerIsGoneIsNotCalledAndFreed) {
    // A detached object, destroyed at once, so the owner is gone before the load can end.
    auto owner = engine->CreateTemplate("Owner");
    auto handle = AssetLoader::LoadAsync("Panels/Card.prefab");
    // Counts the copies of the continuation: use_count is 2 while the handle stores it and back to
    // 1 once it has been freed.
    auto capture = std::make_shared<int>(0);
    bool ran = false;
    bool ownedByTheTest = false;
    // Only this continuation is tied to the owner. The unowned one beside it must still run, which
    // shows that the load itself was not cancelled.
    handle->Completed({owner.get(), [&ran, capture](AssetHandle&) { ran = true; }});
    handle->Completed({engine::Owner::Unowned(), [&](AssetHandle&) { ownedByTheTest = true; }});
    owner.reset();
    FramesUntilDone({handle.get()});
    EXPECT_FALSE(ran);
    EXPECT_TRUE(ownedByTheTest);
    EXPECT_EQ(capture.use_count(), 1);
    handle->Release();
}
