#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/ResetHook.h"
#include "engine/core/WeakRef.h"

namespace game {

// The bare name of a class, without its namespace: the name a singleton's object is given.
template <class T>
std::string BareClassName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 ? demangled.get() : typeid(T).name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A scene singleton: one instance per run, found or created on first use and kept across scenes.
// A second copy that appears later (a newly opened scene holding one) destroys its own object.
// The instance is forgotten whenever an engine shuts down.
//   class MusicMgr : public engine::Cloneable<MusicMgr, SingletonJigsaw<MusicMgr>> { ... };
template <class T>
class SingletonJigsaw : public engine::Component {
public:
    static T* Instance();

    // Derived classes extend this, calling the base first.
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void Keep(T* instance);

    // Not a callback but a pointer kept between calls, which must read as empty once the
    // instance's engine or object is gone; a weak reference is what says so.
    static inline engine::WeakRef<T> instance_;
};

template <class T>
T* SingletonJigsaw<T>::Instance() {
    if (T* current = instance_.Get()) return current;
    if (T* found = engine::FindObject<T>()) {
        Keep(found);
        return found;
    }
    engine::Object* object = engine::CreateObject(BareClassName<T>());
    // Adding the component registers it through its creation hook.
    return object->AddComponent<T>();
}

template <class T>
void SingletonJigsaw<T>::OnCreate() {
    T* self = static_cast<T*>(this);
    T* current = instance_.Get();
    if (!current) {
        Keep(self);
        engine::KeepAcrossScenes(GetObject());
    } else if (&current->GetObject() != &GetObject()) {
        GetObject().Destroy();
    }
}

template <class T>
void SingletonJigsaw<T>::Keep(T* instance) {
    // Installed with the first instance of each type, before anything could need clearing.
    static const engine::ResetHook forget([] { instance_ = {}; });
    instance_ = instance;
}

template <class T>
void SingletonJigsaw<T>::OnDestroy() {
    if (instance_.Get() == static_cast<T*>(this)) instance_ = {};
}

}  // namespace game
