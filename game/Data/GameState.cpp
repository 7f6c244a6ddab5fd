/*
 * Gives access to the live player record and its balances. Field maps a Balance to the record's
 * own counter; Add, Spend and Set write through it, then signal which balance changed, so handlers
 * already read the new amount.
 */
#include "game/Data/GameState.h"

#include "engine/core/IntMath.h"

namespace game {

GameState& GameState::Current() { return engine::Engine::Current().GetService<GameState>(); }

GameState* GameState::Find() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().FindService<GameState>() : nullptr;
}

JigsawData& GameState::Record() {
    if (!record_) record_ = std::make_unique<JigsawData>(JigsawData::Load());
    return *record_;
}

bool GameState::SaveRecord() {
    const bool saved = Record().SaveData();
    // Listeners are told after the attempt, whether it succeeded or not.
    recordSaved.Invoke(saved);
    return saved;
}

// The reference points into the live record, so it must not be kept across ForgetRecord.
int& GameState::Field(Balance balance) {
    JigsawData& data = Record();
    switch (balance) {
    case Balance::Coins: return data.CoinCount;
    case Balance::Stars: return data.StarCount;
    case Balance::GiftStars: return data.GiftStar;
    case Balance::PigCoins: return data.PigCoin;
    case Balance::TipProp: return data.TipProp;
    case Balance::StepProp: return data.StepProp;
    case Balance::HintProp: return data.HintProp;
    case Balance::RandomProp: return data.RandomProp;
    }
    // Reached only by a value outside the enumerators.
    return data.CoinCount;
}

void GameState::Add(Balance balance, int amount) {
    JigsawData::AddTo(Field(balance), amount);
    balanceChanged.Invoke(balance);
}

void GameState::Spend(Balance balance, int amount) {
    int& field = Field(balance);
    field -= amount;
    balanceChanged.Invoke(balance);
}

void GameState::Set(Balance balance, int value) {
    Field(balance) = value;
    balanceChanged.Invoke(balance);
}

}  // namespace game
