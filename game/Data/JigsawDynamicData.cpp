#include "game/Data/JigsawDynamicData.h"

#include "engine/core/ResetHook.h"

namespace game {

namespace {
constexpr int kStepCount = 30;
constexpr int kAdSwitch = 1;
constexpr int kInterAdCountdown = JigsawDynamicData::kFirstInterAdSeconds;
constexpr int kAdPercent = 0;

// Defined here rather than inline in the header, so that whoever uses the counters links this
// file and with it the hook.
const engine::ResetHook resetCounters(&JigsawDynamicData::Reset);
}  // namespace

int JigsawDynamicData::StepCount = kStepCount;
int JigsawDynamicData::AdSwitch = kAdSwitch;
int JigsawDynamicData::InterAdCountdown = kInterAdCountdown;
int JigsawDynamicData::AdPercent = kAdPercent;

void JigsawDynamicData::Reset() {
    StepCount = kStepCount;
    AdSwitch = kAdSwitch;
    InterAdCountdown = kInterAdCountdown;
    AdPercent = kAdPercent;
}

}  // namespace game
