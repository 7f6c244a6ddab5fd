/*
 * Calls void methods of a Java object by name. Both Call overloads take the same path: Env finds
 * the thread's JNI environment, Method looks up the method ID for the name and signature, the call
 * runs, and Finish clears a Java exception and undoes an attach. They all work on the global
 * reference taken in the constructor; without it a call returns false before it reaches Java.
 */
#include "engine/platform/JniActivity.h"

#include "engine/core/Log.h"

namespace engine {

// activity_ stays null when the VM, the environment or the activity is missing, and both Call
// overloads then return false.
JniActivity::JniActivity(JavaVM* vm, jobject activity) : vm_(vm) {
    bool attached = false;
    if (JNIEnv* env = Env(attached); env && activity) {
        activity_ = env->NewGlobalRef(activity);
        if (attached) vm_->DetachCurrentThread();
    }
}

JniActivity::~JniActivity() {
    bool attached = false;
    // Env is asked only when there is a reference to delete, so an empty object does not attach
    // the thread for nothing.
    if (JNIEnv* env = activity_ ? Env(attached) : nullptr) {
        env->DeleteGlobalRef(activity_);
        if (attached) vm_->DetachCurrentThread();
    }
}

JNIEnv* JniActivity::Env(bool& attached) const {
    attached = false;
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    // JNI_EDETACHED means the VM does not know this thread yet, which attaching can cure; another
    // error falls through to the null return.
    jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        // The JNI headers of the desktop and of Android disagree on this parameter's type.
#ifdef __ANDROID__
        status = vm_->AttachCurrentThread(&env, nullptr);
#else
        status = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
        // True only when this call did the attaching, so the caller detaches just what it
        // attached. Detaching a thread that was attached before would take away an environment
        // others still use.
        attached = status == JNI_OK;
    }
    return status == JNI_OK ? env : nullptr;
}

std::string JniActivity::ToString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    // The length is in bytes of modified UTF-8, not in characters, so it matches the buffer.
    std::string result(chars, static_cast<std::size_t>(env->GetStringUTFLength(text)));
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

std::string JniActivity::TakeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    // Cleared before the lookups below, because JNI does not allow them while an exception is
    // pending.
    env->ExceptionClear();
    std::string description = "a Java exception";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString may throw as well; that second exception is cleared too and the general
        // description stays.
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (text) description = ToString(env, text);
        if (text) env->DeleteLocalRef(text);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return description;
}

jmethodID JniActivity::Method(JNIEnv* env, const std::string& method, const char* signature) const {
    jclass type = env->GetObjectClass(activity_);
    jmethodID id = env->GetMethodID(type, method.c_str(), signature);
    env->DeleteLocalRef(type);
    if (!id) {
        // A failed lookup leaves a Java error pending. It is cleared here, so Finish does not
        // report it as thrown by the method.
        TakeException(env);
        Log::Warning("JavaBridge: the activity has no method void " + method + signature);
    }
    return id;
}

bool JniActivity::Finish(JNIEnv* env, const std::string& method, bool attached) const {
    std::string thrown = TakeException(env);
    if (!thrown.empty()) Log::Warning("JavaBridge: " + method + " threw " + thrown);
    // Detaching comes last, since env must not be used after it.
    if (attached) vm_->DetachCurrentThread();
    return thrown.empty();
}

bool JniActivity::Call(const std::string& method) {
    bool attached = false;
    JNIEnv* env = activity_ ? Env(attached) : nullptr;
    if (!env) return false;
    jmethodID id = Method(env, method, "()V");
    if (id) env->CallVoidMethod(activity_, id);
    // Finish stands first so that the thread is detached even when the method was not found; the
    // test of id then makes the result false.
    return Finish(env, method, attached) && id;
}

bool JniActivity::Call(const std::string& method, int first, int second) {
    bool attached = false;
    JNIEnv* env = activity_ ? Env(attached) : nullptr;
    if (!env) return false;
    jmethodID id = Method(env, method, "(II)V");
    // CallVoidMethod is variadic and converts nothing by itself, so the arguments are given the
    // exact types that (II)V names.
    if (id) env->CallVoidMethod(activity_, id, static_cast<jint>(first), static_cast<jint>(second));
    return Finish(env, method, attached) && id;
}

}  // namespace engine
