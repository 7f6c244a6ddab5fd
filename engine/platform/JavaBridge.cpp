#include "engine/platform/JavaBridge.h"

#include "engine/core/Engine.h"
#include "engine/platform/MessageRouter.h"

#ifdef __ANDROID__
#include <SDL_system.h>

#include "engine/platform/JniActivity.h"
#include "engine/platform/NativeBridge.h"
#endif

namespace engine {

namespace {

std::shared_ptr<Activity>& Installed() {
    static std::shared_ptr<Activity> activity;
    return activity;
}

// Answers to calls arrive as messages, so the router must be listening before the first call.
void StartRouter() {
    static const bool hooked = [] {
        Engine::AddResetHook([] { Installed().reset(); });
        return true;
    }();
    (void)hooked;
    if (Engine::HasCurrent()) MessageRouter::Of(Engine::Current());
}

#ifdef __ANDROID__
std::shared_ptr<Activity> AndroidActivity() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return nullptr;
    // Bound by hand as well: the Java side must reach the game even when the linker has no reason
    // to keep the exported function of a static library.
    NativeBridge::Register(env);
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    auto result = std::make_shared<JniActivity>(vm, activity);
    env->DeleteLocalRef(activity);
    return result;
}
#endif

}  // namespace

std::shared_ptr<Activity> JavaBridge::CurrentActivity() {
    StartRouter();
#ifdef __ANDROID__
    if (!Installed()) Installed() = AndroidActivity();
#endif
    return Installed();
}

void JavaBridge::SetActivity(std::shared_ptr<Activity> activity) {
    StartRouter();
    Installed() = std::move(activity);
}

bool JavaBridge::Call(const std::string& method) {
    std::shared_ptr<Activity> activity = CurrentActivity();
    return activity && activity->Call(method);
}

bool JavaBridge::Call(const std::string& method, int first, int second) {
    std::shared_ptr<Activity> activity = CurrentActivity();
    return activity && activity->Call(method, first, second);
}

}  // namespace engine
