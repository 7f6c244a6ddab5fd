#pragma once

#include "engine/core/Signal.h"

namespace game {

// The rules of one board: the steps left, how many of its pieces are home, and when it is won or
// out of steps. It only counts and tells; whoever listens (the level host, the HUD and its panels)
// decides what a player sees. The steps left are the run's step counter, which the HUD sets when
// the scene starts.
class BoardRules {
public:
    // A board of `all` slots with `left` pieces still away from home.
    void Start(int all, int left);
    // A piece went home and `left` are still away; the last one wins the board.
    void PiecesLeft(int left);
    // A swap takes one step.
    void TakeStep();
    // Steps gained (the step prop, a revive); the count stops at the largest int.
    void AddSteps(int steps);
    // After a move: a board with no steps left and pieces still away is lost. A swap that
    // completes the board may also take the last step, and a won board is never lost.
    void CheckOutOfSteps();

    int StepsLeft() const;
    int Home() const { return all_ - left_; }
    int All() const { return all_; }
    bool Won() const { return left_ == 0; }

    engine::Signal<> won;
    engine::Signal<> outOfSteps;
    // The steps left, after every change.
    engine::Signal<int> stepsChanged;
    // Pieces home of all, after every change.
    engine::Signal<int, int> progressChanged;

private:
    int all_ = 0;
    int left_ = 0;
};

}  // namespace game
