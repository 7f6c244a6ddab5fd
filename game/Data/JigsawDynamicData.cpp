#include "game/Data/JigsawDynamicData.h"

namespace game {

void JigsawDynamicData::Reset() {
    StepCount = 30;
    AdSwitch = 1;
    InterAdCountdown = 60;
    AdPercent = 0;
}

}  // namespace game
