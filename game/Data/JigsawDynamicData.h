#pragma once

namespace game {

// Counters that live for one run only; never saved. They go back to a fresh run's values whenever
// an engine shuts down.
class JigsawDynamicData {
public:
    JigsawDynamicData() = delete;

    static int StepCount;
    static int AdSwitch;
    static int InterAdCountdown;
    static int AdPercent;

    // Back to the values of a fresh run.
    static void Reset();
};

}  // namespace game
