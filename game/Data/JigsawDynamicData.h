#pragma once

namespace game {

// Counters that live for one run only; never saved.
class JigsawDynamicData {
public:
    JigsawDynamicData() = delete;

    static inline int StepCount = 30;
    static inline int AdSwitch = 1;
    static inline int InterAdCountdown = 60;
    static inline int AdPercent = 0;

    // Back to the values of a fresh run.
    static void Reset();
};

}  // namespace game
