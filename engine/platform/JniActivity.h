#pragma once

#include <jni.h>

#include <string>

#include "engine/platform/Activity.h"

namespace engine {

// An activity object of a running Java VM, called through JNI. Java exceptions thrown by a call
// are cleared and logged; the call then reports false.
class JniActivity : public Activity {
public:
    // Keeps a global reference to the activity, so a local one may be deleted after this.
    JniActivity(JavaVM* vm, jobject activity);
    ~JniActivity() override;
    JniActivity(const JniActivity&) = delete;
    JniActivity& operator=(const JniActivity&) = delete;

    bool Call(const std::string& method) override;
    bool Call(const std::string& method, int first, int second) override;

    // The text of a Java string (modified UTF-8 as JNI hands it out; the same as UTF-8 for the
    // texts the game sends).
    static std::string ToString(JNIEnv* env, jstring text);
    // Clears the pending Java exception, if any, and returns its description.
    static std::string TakeException(JNIEnv* env);

private:
    // The calling thread's environment, attaching the thread for the call when it is not.
    JNIEnv* Env(bool& attached) const;
    jmethodID Method(JNIEnv* env, const std::string& method, const char* signature) const;
    bool Finish(JNIEnv* env, const std::string& method, bool attached) const;

    JavaVM* vm_;
    jobject activity_ = nullptr;
};

}  // namespace engine
