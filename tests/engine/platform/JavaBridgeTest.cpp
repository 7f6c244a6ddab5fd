#include <gtest/gtest.h>

#include <thread>

#include "EngineFixture.h"
#include "MessageProbe.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MessageRouter.h"
#include "engine/platform/RecordingActivity.h"

using engine::JavaBridge;
using engine::RecordingActivity;

using JavaBridgeTest = EngineTest;

TEST_F(JavaBridgeTest, WithoutAnActivityEveryCallIsANoOp) {
    EXPECT_EQ(JavaBridge::CurrentActivity(), nullptr);
    EXPECT_FALSE(JavaBridge::Call("OpenInterAd"));
    EXPECT_FALSE(JavaBridge::Call("SendPrama", 1, 30));
}

TEST_F(JavaBridgeTest, RecordingActivityKeepsEveryCallInOrderAndIsDroppedWithTheEngine) {
    auto activity = std::make_shared<RecordingActivity>();
    JavaBridge::SetActivity(activity);
    EXPECT_EQ(JavaBridge::CurrentActivity(), activity);
    EXPECT_TRUE(JavaBridge::Call("CloseMinAd"));
    EXPECT_TRUE(JavaBridge::Call("OpenMinAd"));
    EXPECT_TRUE(JavaBridge::Call("SendPrama", 1, 30));
    EXPECT_TRUE(JavaBridge::Call("OpenMinAd"));
    std::vector<RecordingActivity::Record> expected{
        {"CloseMinAd", {}}, {"OpenMinAd", {}}, {"SendPrama", {1, 30}}, {"OpenMinAd", {}}};
    EXPECT_EQ(activity->Calls(), expected);
    EXPECT_EQ(activity->Count("OpenMinAd"), 2);

    Restart();
    EXPECT_EQ(JavaBridge::CurrentActivity(), nullptr);
    EXPECT_EQ(activity->Calls().size(), 4u);
}

TEST_F(JavaBridgeTest, AnswerSentDuringTheCallArrivesInTheNextFrameOnTheMainThread) {
    auto* probe = engine->CreateObject("JigsawAdMgr")->AddComponent<MessageProbe>();
    auto activity = std::make_shared<RecordingActivity>();
    activity->SetReply([](const RecordingActivity::Record& call) {
        if (call.method == "OpenRewardAd") engine::SendMessage("JigsawAdMgr", "Callback", "true");
    });
    JavaBridge::SetActivity(activity);

    ASSERT_TRUE(JavaBridge::Call("OpenRewardAd"));
    EXPECT_TRUE(probe->received.empty()) << "delivered inside the call instead of in a frame";
    Frames(1);
    ASSERT_EQ(probe->Texts(), std::vector<std::string>{"true"});
    EXPECT_EQ(probe->received[0].thread, std::this_thread::get_id());
    Frames(3);
    EXPECT_EQ(probe->received.size(), 1u);
}

namespace {

class SendMessageTest : public JavaBridgeTest {
protected:
    SendMessageTest() { engine::MessageRouter::Of(*engine); }
};

}  // namespace

TEST_F(SendMessageTest, MessagesFromOtherThreadsArriveOnTheMainThreadInOrder) {
    auto* probe = engine->CreateObject("JigsawAdMgr")->AddComponent<MessageProbe>();
    std::thread sender([] {
        for (const char* text : {"false", "true", "false"}) engine::SendMessage("JigsawAdMgr", "Callback", text);
    });
    sender.join();
    EXPECT_TRUE(probe->received.empty());
    Frames(1);
    EXPECT_EQ(probe->Texts(), (std::vector<std::string>{"false", "true", "false"}));
    for (const auto& r : probe->received) EXPECT_EQ(r.thread, std::this_thread::get_id());
}

TEST_F(SendMessageTest, ReachesEveryTargetOfAnObjectKeptAcrossScenesOrFoundByPath) {
    engine::Object* kept = engine->CreateObject("JigsawAdMgr");
    engine->KeepAcrossScenes(*kept);
    auto* first = kept->AddComponent<MessageProbe>();
    auto* other = kept->AddComponent<MessageProbe>("Other");
    auto* second = kept->AddComponent<MessageProbe>();
    auto* nested = engine->CreateObject("Hud", engine->CreateObject("Canvas"))->AddComponent<MessageProbe>("UpdateTxt");

    engine::SendMessage("JigsawAdMgr", "Callback", "true");
    engine::SendMessage("Canvas/Hud", "UpdateTxt", "12");
    Frames(1);
    EXPECT_EQ(first->Texts(), std::vector<std::string>{"true"});
    EXPECT_EQ(second->Texts(), std::vector<std::string>{"true"});
    EXPECT_TRUE(other->received.empty());
    EXPECT_EQ(nested->Texts(), std::vector<std::string>{"12"});
}

TEST_F(SendMessageTest, UndeliverableMessagesAreLoggedOnceEach) {
    engine->CreateObject("JigsawAdMgr")->AddComponent<MessageProbe>();
    engine->CreateObject("Plain");
    struct Case {
        const char* object;
        const char* method;
        const char* logged;
    };
    for (const Case& c : {Case{"NoSuchObject", "Callback", "no object NoSuchObject"},
                          Case{"JigsawAdMgr", "NoSuchMethod", "JigsawAdMgr has no method NoSuchMethod"},
                          Case{"Plain", "Callback", "Plain has no method Callback"}}) {
        engine::LogCapture log;
        engine::SendMessage(c.object, c.method, "true");
        EXPECT_EQ(log.Lines().size(), 0u) << "logged before delivery: " << c.object;
        Frames(2);
        EXPECT_EQ(log.Lines().size(), 1u) << c.object << "." << c.method;
        EXPECT_EQ(log.Count(c.logged), 1) << c.object << "." << c.method;
    }
}

TEST_F(SendMessageTest, MessagesLeftWhenTheEngineStopsAreDropped) {
    engine::SendMessage("JigsawAdMgr", "Callback", "true");
    Restart();
    engine::MessageRouter::Of(*engine);
    auto* probe = engine->CreateObject("JigsawAdMgr")->AddComponent<MessageProbe>();
    engine::LogCapture log;
    Frames(2);
    EXPECT_TRUE(probe->received.empty());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(SendMessageBeforeRouterTest, WaitsUntilTheEnginesRouterStarts) {
    engine::Engine engine;
    auto* probe = engine.CreateObject("JigsawAdMgr")->AddComponent<MessageProbe>();
    engine::SendMessage("JigsawAdMgr", "Callback", "true");
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(probe->received.empty());
    engine::MessageRouter::Of(engine);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(probe->Texts(), std::vector<std::string>{"true"});
}
