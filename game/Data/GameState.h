#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "engine/core/WeakRef.h"
#include "game/Data/JigsawData.h"

namespace game {

// The counters of one run, never saved: what every run starts with.
struct RunCounters {
    static constexpr int kFirstInterAdSeconds = 60;

    int StepCount = 30;
    int AdSwitch = 1;
    int InterAdCountdown = kFirstInterAdSeconds;
    int AdPercent = 0;
};

// The balances of the record that something on screen shows.
enum class Balance { Coins, Stars, GiftStars, PigCoins, TipProp, StepProp, HintProp, RandomProp };

// Everything of the game that lives as long as one engine: the player record, the run's counters,
// the scene hubs that are open, the scene singletons, and where the content server and the web
// pages are. It is a service of the engine, so the next engine (the next run, the next test)
// starts from nothing; the game's class-wide names (JigsawData::Instance(), JigsawDynamicData's
// counters, each hub's Ins) read through the current engine's.
class GameState : public engine::Service {
public:
    explicit GameState(engine::Engine&) {}

    // The current engine's state.
    static GameState& Current();
    // The current engine's state if there is an engine and it has one.
    static GameState* Find();

    // The live record: loaded from the save store on first use.
    JigsawData& Record();
    // Forgets the live record: the next use loads it from the store again.
    void ForgetRecord() { record_.reset(); }
    // Writes the record to the save store, as every save point does; whoever listens (the shell)
    // hears whether it reached the store.
    bool SaveRecord();
    engine::Signal<bool> recordSaved;

    // The one way the shown balances change: each change is told to whoever shows them.
    void Add(Balance balance, int amount);
    void Spend(Balance balance, int amount);
    void Set(Balance balance, int value);
    int Get(Balance balance) { return Field(balance); }
    engine::Signal<Balance> balanceChanged;

    RunCounters counters;

    // The open hub of a kind (a scene's panel hub, the level host), null when none is.
    template <class T>
    T* Hub() const;
    template <class T>
    void SetHub(T* hub);

    // The scene singleton of a kind, while it lives.
    template <class T>
    T* Singleton() const;
    template <class T>
    void SetSingleton(T* instance);

    // Set by the app's flags or a test; unset, the build's own apply.
    std::optional<std::string> contentBaseUrl;
    std::optional<std::string> privacyHost;
    std::optional<std::string> termsHost;

private:
    int& Field(Balance balance);

    std::unique_ptr<JigsawData> record_;
    std::map<std::type_index, void*> hubs_;
    std::map<std::type_index, engine::WeakRef<engine::Component>> singletons_;
};

template <class T>
T* GameState::Hub() const {
    auto it = hubs_.find(typeid(T));
    return it == hubs_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
void GameState::SetHub(T* hub) {
    hubs_[typeid(T)] = hub;
}

template <class T>
T* GameState::Singleton() const {
    auto it = singletons_.find(typeid(T));
    return it == singletons_.end() ? nullptr : static_cast<T*>(it->second.Get());
}

template <class T>
void GameState::SetSingleton(T* instance) {
    singletons_[typeid(T)] = static_cast<engine::Component*>(instance);
}

// A scene hub's class-wide Ins: reads and sets the current engine's hub of its kind, and reads as
// null when no engine or no such hub is there.
//   static inline HubRef<GamePanelManager> Ins;   ...   if (GamePanelManager* hub = Ins) hub->UpdateStep();
template <class T>
class HubRef {
public:
    operator T*() const {  // NOLINT: reads like the pointer it stands for
        GameState* state = GameState::Find();
        return state ? state->Hub<T>() : nullptr;
    }
    T* operator->() const { return *this; }
    HubRef& operator=(T* hub) {
        GameState::Current().SetHub(hub);
        return *this;
    }
};

}  // namespace game
