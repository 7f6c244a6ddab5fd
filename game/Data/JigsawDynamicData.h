#pragma once

namespace game {

// Counters that live for one run only; never saved. They go back to a fresh run's values whenever
// an engine shuts down.
class JigsawDynamicData {
public:
    JigsawDynamicData() = delete;

    // Seconds before the first interstitial of a run.
    static constexpr int kFirstInterAdSeconds = 60;

    static int StepCount;
    static int AdSwitch;
    static int InterAdCountdown;
    static int AdPercent;

    // The countdown an interstitial restarts from for a configured JigsawTimer. A negative timer
    // means nothing sensible (taken literally, every panel close would open an interstitial), so
    // it counts as unset and the wait a run starts with applies.
    static int InterAdWait(int jigsawTimer) { return jigsawTimer < 0 ? kFirstInterAdSeconds : jigsawTimer; }

    // Back to the values of a fresh run.
    static void Reset();
};

}  // namespace game
