/*
 * Holds the piece counts itself but the steps in JigsawDynamicData, storing each change before
 * signalling it, so listeners read current values.
 */
#include "game/Logic/BoardRules.h"

#include "engine/core/IntMath.h"
#include "game/Data/JigsawDynamicData.h"

namespace game {

// Reports progress only: won is not raised here, even with left at 0.
void BoardRules::Start(int all, int left) {
    all_ = all;
    left_ = left;
    progressChanged.Invoke(Home(), all_);
}

void BoardRules::PiecesLeft(int left) {
    left_ = left;
    // Progress goes out before won.
    progressChanged.Invoke(Home(), all_);
    if (Won()) won.Invoke();
}

void BoardRules::TakeStep() {
    --JigsawDynamicData::StepCount;
    stepsChanged.Invoke(StepsLeft());
}

void BoardRules::AddSteps(int steps) {
    JigsawDynamicData::StepCount = engine::SaturatingAdd(JigsawDynamicData::StepCount, steps);
    stepsChanged.Invoke(StepsLeft());
}

void BoardRules::CheckOutOfSteps() {
    if (StepsLeft() == 0 && !Won()) outOfSteps.Invoke();
}

int BoardRules::StepsLeft() const { return JigsawDynamicData::StepCount; }

}  // namespace game
