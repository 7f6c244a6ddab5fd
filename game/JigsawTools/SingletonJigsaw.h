#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "game/Data/GameState.h"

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
// The running game's state keeps the instance, so each engine has its own.
//   class MusicMgr : public engine::Cloneable<MusicMgr, SingletonJigsaw<MusicMgr>> { ... };
template <class T>
class SingletonJigsaw : public engine::Component {
public:
    static T* Instance();

    // Derived classes extend this, calling the base first.
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void Keep(T* instance) { GameState::Current().SetSingleton(instance); }
    static T* Kept();
};

template <class T>
T* SingletonJigsaw<T>::Kept() {
    GameState* state = GameState::Find();
    return state ? state->Singleton<T>() : nullptr;
}

template <class T>
T* SingletonJigsaw<T>::Instance() {
    if (T* current = Kept()) return current;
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
    T* current = Kept();
    if (!current) {
        Keep(self);
        engine::KeepAcrossScenes(GetObject());
    } else if (&current->GetObject() != &GetObject()) {
        GetObject().Destroy();
    }
}

template <class T>
void SingletonJigsaw<T>::OnDestroy() {
    if (Kept() == static_cast<T*>(this)) Keep(nullptr);
}

}  // namespace game
