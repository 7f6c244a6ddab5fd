#pragma once

#include <jni.h>

namespace engine {

// The native half of the Java class org.jigsaw.game.NativeBridge, the one way the Java part of the
// app talks back to the game:
//   static native void sendMessage(String objectName, String method, String text);
// Android finds the exported function below by its name once the game's library is loaded; a VM
// that did not load the game as a library (the tests' VM) needs Register.
class NativeBridge {
public:
    static constexpr const char* kClassName = "org/jigsaw/game/NativeBridge";

    // Binds sendMessage of the class (looked up by kClassName when null) to the native code.
    static bool Register(JNIEnv* env, jclass bridgeClass = nullptr);
    static void SendMessage(JNIEnv* env, jstring objectName, jstring method, jstring text);
};

}  // namespace engine

extern "C" JNIEXPORT void JNICALL Java_org_jigsaw_game_NativeBridge_sendMessage(JNIEnv* env, jclass, jstring objectName,
                                                                               jstring method, jstring text);
