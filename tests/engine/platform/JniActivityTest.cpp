#include <jni.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "EngineFixture.h"
#include "MessageProbe.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JniActivity.h"
#include "engine/platform/NativeBridge.h"

#if defined(__SANITIZE_ADDRESS__)
#define JIGSAW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JIGSAW_ASAN 1
#endif
#endif

#ifdef JIGSAW_ASAN
// The Java VM is never destroyed (it could not be created again), so what it allocated for itself
// is reported as lost at exit; the leak checker is told to leave the VM's own memory alone.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libzip.so\n"; }
#endif

namespace {

// A process can create one Java VM only, and a destroyed one cannot be created again: the VM
// starts with the first test that needs it and lives until the process ends.
struct TestVm {
    JavaVM* vm = nullptr;
    std::string error;

    static TestVm& Get() {
        static TestVm instance = Start();
        return instance;
    }

    static TestVm Start() {
        TestVm result;
        std::string classPath = std::string("-Djava.class.path=") + JIGSAW_TEST_ACTIVITY_JAR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            // The VM leaves the process's own signals (INT, TERM, QUIT) to the test runner.
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&result.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            result.vm = nullptr;
            result.error = "JNI_CreateJavaVM failed";
            return result;
        }
        if (!engine::NativeBridge::Register(env)) result.error = "NativeBridge.sendMessage could not be bound";
        return result;
    }
};

// A fresh object of an activity class in the test VM, called through a JniActivity.
class VmActivityTest : public EngineTest {
protected:
    explicit VmActivityTest(const char* className) : className_(className) {}

    void SetUp() override {
        TestVm& testVm = TestVm::Get();
        ASSERT_NE(testVm.vm, nullptr) << testVm.error;
        ASSERT_TRUE(testVm.error.empty()) << testVm.error;
        vm = testVm.vm;
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        type = env->FindClass(className_);
        ASSERT_NE(type, nullptr) << engine::JniActivity::TakeException(env);
        jmethodID create = env->GetMethodID(type, "<init>", "()V");
        object = env->NewObject(type, create);
        ASSERT_NE(object, nullptr) << engine::JniActivity::TakeException(env);
        activity = std::make_shared<engine::JniActivity>(vm, object);
    }

    void TearDown() override {
        activity.reset();
        if (env && object) env->DeleteLocalRef(object);
        if (env && type) env->DeleteLocalRef(type);
    }

    int StaticInt(const char* name) { return env->GetStaticIntField(type, env->GetStaticFieldID(type, name, "I")); }
    void SetStatic(const char* name, int value) {
        env->SetStaticIntField(type, env->GetStaticFieldID(type, name, "I"), value);
    }
    void SetStatic(const char* name, const char* value) {
        jstring text = env->NewStringUTF(value);
        env->SetStaticObjectField(type, env->GetStaticFieldID(type, name, "Ljava/lang/String;"), text);
        env->DeleteLocalRef(text);
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass type = nullptr;
    jobject object = nullptr;
    std::shared_ptr<engine::JniActivity> activity;

private:
    const char* className_;
};

class JniActivityTest : public VmActivityTest {
protected:
    JniActivityTest() : VmActivityTest("org/jigsaw/game/TestActivity") {}

    void SetUp() override {
        VmActivityTest::SetUp();
        if (HasFatalFailure()) return;
        SetStatic("interAdCalls", 0);
        SetStatic("rewardAnswer", "true");
    }
};

// The app's own Android activity, on the stand-in of SDL's activity class.
class JigsawActivityTest : public VmActivityTest {
protected:
    JigsawActivityTest() : VmActivityTest("org/jigsaw/game/JigsawActivity") {}

    void SetUp() override {
        VmActivityTest::SetUp();
        if (HasFatalFailure()) return;
        sdl = env->FindClass("org/libsdl/app/SDLActivity");
        ASSERT_NE(sdl, nullptr);
        env->SetStaticIntField(sdl, UiRunsField(), 0);
    }

    void TearDown() override {
        if (env && sdl) env->DeleteLocalRef(sdl);
        VmActivityTest::TearDown();
    }

    jfieldID UiRunsField() { return env->GetStaticFieldID(sdl, "uiRuns", "I"); }
    int UiRuns() { return env->GetStaticIntField(sdl, UiRunsField()); }
    std::string UiThread() {
        auto name = static_cast<jstring>(env->GetStaticObjectField(sdl, env->GetStaticFieldID(sdl, "uiThread", "Ljava/lang/String;")));
        std::string text = engine::JniActivity::ToString(env, name);
        env->DeleteLocalRef(name);
        return text;
    }
    int Field(const char* name) { return env->GetIntField(object, env->GetFieldID(type, name, "I")); }

    jclass sdl = nullptr;
};

}  // namespace

TEST_F(JniActivityTest, CallsReachTheJavaMethodsByNameWithTheirInts) {
    EXPECT_TRUE(activity->Call("OpenInterAd"));
    EXPECT_TRUE(activity->Call("OpenInterAd"));
    EXPECT_EQ(StaticInt("interAdCalls"), 2);
    EXPECT_TRUE(activity->Call("SendPrama", 3, 7));
    EXPECT_EQ(StaticInt("firstParam"), 3);
    EXPECT_EQ(StaticInt("secondParam"), 7);
    EXPECT_TRUE(activity->Call("SendPrama", -1, 2147483647));
    EXPECT_EQ(StaticInt("firstParam"), -1);
    EXPECT_EQ(StaticInt("secondParam"), 2147483647);
}

TEST_F(JniActivityTest, RewardAnswerReachesTheNamedObjectInTheNextFrame) {
    auto* probe = engine->CreateObject("JigsawAdMgr")->AddComponent<MessageProbe>();
    engine::JavaBridge::SetActivity(activity);
    ASSERT_TRUE(engine::JavaBridge::Call("OpenRewardAd"));
    EXPECT_TRUE(probe->received.empty());
    Frames(1);
    ASSERT_EQ(probe->Texts(), std::vector<std::string>{"true"});
    EXPECT_EQ(probe->received[0].thread, std::this_thread::get_id());

    SetStatic("rewardAnswer", "false");
    ASSERT_TRUE(engine::JavaBridge::Call("OpenRewardAd"));
    Frames(1);
    EXPECT_EQ(probe->Texts(), (std::vector<std::string>{"true", "false"}));
}

TEST_F(JniActivityTest, AnswerFromAJavaThreadIsDeliveredOnTheMainThread) {
    auto* probe = engine->CreateObject("JigsawAdMgr")->AddComponent<MessageProbe>();
    engine::JavaBridge::SetActivity(activity);
    ASSERT_TRUE(engine::JavaBridge::Call("AnswerLater"));
    Frames(1);
    ASSERT_EQ(probe->Texts(), std::vector<std::string>{"late"});
    EXPECT_EQ(probe->received[0].thread, std::this_thread::get_id());
}

TEST_F(JniActivityTest, FailedCallsAreLoggedAndLeaveNoJavaExceptionBehind) {
    struct Case {
        const char* method;
        bool withInts;
        const char* logged;
    };
    for (const Case& c : {Case{"NoSuchMethod", false, "no method void NoSuchMethod()V"},
                          Case{"OpenInterAd", true, "no method void OpenInterAd(II)V"},
                          Case{"SendPrama", false, "no method void SendPrama()V"},
                          Case{"Broken", false, "Broken threw java.lang.IllegalStateException: no ad network"}}) {
        engine::LogCapture log;
        EXPECT_FALSE(c.withInts ? activity->Call(c.method, 1, 2) : activity->Call(c.method)) << c.method;
        EXPECT_FALSE(env->ExceptionCheck()) << c.method;
        EXPECT_EQ(log.Lines().size(), 1u) << c.method;
        EXPECT_EQ(log.Count(c.logged), 1) << c.method;
    }
    EXPECT_TRUE(activity->Call("OpenInterAd"));
    EXPECT_EQ(StaticInt("interAdCalls"), 1);
}

TEST_F(JniActivityTest, CallsFromAThreadTheVmDoesNotKnowAttachItForTheCall) {
    bool called = false;
    std::thread worker([&] {
        called = activity->Call("SendPrama", 11, 22);
        JNIEnv* workerEnv = nullptr;
        EXPECT_EQ(vm->GetEnv(reinterpret_cast<void**>(&workerEnv), JNI_VERSION_1_8), JNI_EDETACHED);
    });
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(StaticInt("secondParam"), 22);
}

TEST_F(JigsawActivityTest, HasEveryMethodTheGameCallsAndHandsEachToTheUiThread) {
    struct Case {
        const char* method;
        bool withInts;
    };
    int runs = 0;
    for (const Case& c : {Case{"OpenRewardAd", false}, Case{"OpenInterAd", false}, Case{"OpenMinAd", false}, Case{"CloseMinAd", false},
                          Case{"SubmitMark", false}, Case{"OpenAd", false}, Case{"SendPrama", true}}) {
        engine::LogCapture log;
        EXPECT_TRUE(c.withInts ? activity->Call(c.method, 3, 70) : activity->Call(c.method)) << c.method;
        EXPECT_TRUE(log.Lines().empty()) << c.method << ": " << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_EQ(UiRuns(), ++runs) << c.method;
        EXPECT_EQ(UiThread(), "ui") << c.method;
    }
    EXPECT_EQ(Field("adSwitch"), 3);
    EXPECT_EQ(Field("adPercent"), 70);
}

TEST_F(JigsawActivityTest, WithoutAnAdNetworkARewardIsGrantedOnceInTheNextFrame) {
    auto* probe = engine->CreateObject("JigsawAdMgr")->AddComponent<MessageProbe>();
    engine::JavaBridge::SetActivity(activity);
    ASSERT_TRUE(engine::JavaBridge::Call("OpenRewardAd"));
    EXPECT_TRUE(probe->received.empty());
    Frames(1);
    ASSERT_EQ(probe->Texts(), std::vector<std::string>{"true"});
    EXPECT_EQ(probe->received[0].thread, std::this_thread::get_id());

    // An ad network that answers again (earned, then closed) does not reach the game twice.
    env->CallVoidMethod(object, env->GetMethodID(type, "rewardFinished", "(Z)V"), JNI_FALSE);
    ASSERT_FALSE(env->ExceptionCheck());
    Frames(1);
    EXPECT_EQ(probe->Texts(), std::vector<std::string>{"true"});
    ASSERT_TRUE(engine::JavaBridge::Call("OpenRewardAd"));
    Frames(1);
    EXPECT_EQ(probe->Texts(), (std::vector<std::string>{"true", "true"}));
}
