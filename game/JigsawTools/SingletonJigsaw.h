#pragma once

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "game/Data/GameState.h"

namespace game {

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
    engine::Object* object = engine::CreateObject(engine::BareClassName<T>());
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
