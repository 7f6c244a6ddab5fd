#pragma once

#include "game/Data/GameState.h"

namespace game {

// Counters that live for one run only; never saved. They belong to the running game's state, so
// every engine starts with a fresh run's values; each reads and writes like the int it is:
//   --JigsawDynamicData::StepCount;
class JigsawDynamicData {
public:
    JigsawDynamicData() = delete;

    // One counter of the running game's state.
    class Counter {
    public:
        constexpr explicit Counter(int RunCounters::*field) : field_(field) {}
        operator int() const { return Get(); }  // NOLINT: reads like the int it stands for
        Counter& operator=(int value) {
            Get() = value;
            return *this;
        }
        Counter& operator+=(int amount) {
            Get() += amount;
            return *this;
        }
        Counter& operator-=(int amount) {
            Get() -= amount;
            return *this;
        }
        Counter& operator++() { return *this += 1; }
        Counter& operator--() { return *this -= 1; }

    private:
        int& Get() const { return GameState::Current().counters.*field_; }
        int RunCounters::*field_;
    };

    // Seconds before the first interstitial of a run.
    static constexpr int kFirstInterAdSeconds = RunCounters::kFirstInterAdSeconds;

    static inline Counter StepCount{&RunCounters::StepCount};
    static inline Counter AdSwitch{&RunCounters::AdSwitch};
    static inline Counter InterAdCountdown{&RunCounters::InterAdCountdown};
    static inline Counter AdPercent{&RunCounters::AdPercent};

    // The countdown an interstitial restarts from for a configured JigsawTimer. A negative timer
    // means nothing sensible (taken literally, every panel close would open an interstitial), so
    // it counts as unset and the wait a run starts with applies.
    static int InterAdWait(int jigsawTimer) { return jigsawTimer < 0 ? kFirstInterAdSeconds : jigsawTimer; }

    // Back to the values of a fresh run.
    static void Reset() { GameState::Current().counters = {}; }
};

}  // namespace game
