/*
 * Connects the Java class's native sendMessage to the game's message queue. The exported function
 * and the binding made by Register lead to the same code, which copies the Java strings and queues
 * them, so the Java caller does not wait for delivery.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/JniActivity.h"
#include "engine/platform/MessageRouter.h"

namespace engine {

void NativeBridge::SendMessage(JNIEnv* env, jstring objectName, jstring method, jstring text) {
    // Without engine:: the name would find this member function instead of the free one that
    // queues the message.
    engine::SendMessage(JniActivity::ToString(env, objectName), JniActivity::ToString(env, method),
                        JniActivity::ToString(env, text));
}

bool NativeBridge::Register(JNIEnv* env, jclass bridgeClass) {
    jclass type = bridgeClass ? bridgeClass : env->FindClass(kClassName);
    if (!type) {
        // TakeException supplies the reason and also clears the error that a failed FindClass
        // leaves pending.
        Log::Warning(std::string("JavaBridge: no class ") + kClassName + " (" + JniActivity::TakeException(env) + ")");
        return false;
    }
    JNINativeMethod methods[] = {
        {const_cast<char*>("sendMessage"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_org_jigsaw_game_NativeBridge_sendMessage)},
    };
    bool registered = env->RegisterNatives(type, methods, 1) == JNI_OK;
    if (!registered) Log::Warning("JavaBridge: cannot bind NativeBridge.sendMessage (" + JniActivity::TakeException(env) + ")");
    // Only a reference found here is deleted; one passed in stays the caller's.
    if (!bridgeClass) env->DeleteLocalRef(type);
    return registered;
}

}  // namespace engine

extern "C" JNIEXPORT void JNICALL Java_org_jigsaw_game_NativeBridge_sendMessage(JNIEnv* env, jclass, jstring objectName,
                                                                               jstring method, jstring text) {
    engine::NativeBridge::SendMessage(env, objectName, method, text);
}
