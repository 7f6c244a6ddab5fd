#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Object.h"
#include "engine/core/WeakRef.h"
#include "game/Effects/RewardFx.h"
#include "game/Panel/CheckInPanel/CheckInPanelPaths.h"
#include "game/Panel/DynamicRolePanel/DynamicRolePanelPaths.h"

// Its own namespace, since the suites are compiled several to a unit.
namespace rewards_test {
namespace {
constexpr const char* kCoinCount = "UI/MainPanel/CoinBar/Count";
}  // namespace

// Coins a menu reward pays fly from the pressed button, above every panel, to the coin counter,
// which counts up to the balance while they are in the air.
class RewardsTest : public MenuTest {
protected:
    std::vector<engine::WeakRef<engine::Object>> FlyingCoins() const {
        std::vector<engine::WeakRef<engine::Object>> coins;
        engine::Object* layer = engine->FindByPath("UI/Flights");
        for (int i = 0; i < layer->ChildCount(); ++i)
            if (layer->Child(i)->ActiveSelf() && !layer->Child(i)->IsDestroyed()) coins.emplace_back(layer->Child(i));
        return coins;
    }
};

TEST_F(RewardsTest, CoinsFlyFromTheButtonToTheCounterThatCountsUpToTheBalance) {
    AnswerAds("true");
    struct Case {
        const char* what;
        int day;  // of the check-in; -1: the piggy bank is emptied instead
        const char* press;
        int coins;  // before
        int after;
        int flying;  // coins in the air
    } cases[] = {
        {"check-in collect", 0, game::CheckInPanelPaths::kGetBtn, 100, 120, 5},
        {"check-in collect twice over", 1, game::CheckInPanelPaths::kAdBtn, 100, 200, 10},
        {"the piggy bank emptied", -1, "UI/PigBankPanel/Card/GetBtn", 20, 380, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data() = game::JigsawData::CreateNew();
        Data().CoinCount = c.coins;
        Data().PigCoin = 360;
        checkInTaken = c.day < 0;
        if (c.day >= 0) {
            Data().SginNum = c.day;
            Data().SginDataTime = Yesterday();
        }
        OpenMenu();
        if (c.day < 0) Tap("UI/MainPanel/Buttons/PigBtn");
        ASSERT_EQ(TextOf(kCoinCount), std::to_string(c.coins));
        const engine::Vec3 from = engine->FindByPath(c.press)->transform.Position();
        const engine::Vec3 counter = engine->FindByPath("UI/MainPanel/CoinBar/Icon")->transform.Position();
        Tap(c.press);
        // Just off around the button: within the spread, and the few units a frame of flight takes.
        for (auto& coin : FlyingCoins()) {
            EXPECT_NEAR(coin->transform.Position().x, from.x, game::RewardFx::kCoinSpread + 60);
            EXPECT_NEAR(coin->transform.Position().y, from.y, game::RewardFx::kCoinSpread + 60);
        }
        Frames(2);  // the advertisement's answer comes in a later frame
        auto coins = FlyingCoins();
        ASSERT_EQ(int(coins.size()), c.flying);
        Seconds(game::RewardFx::kCountSeconds / 2);
        const int halfway = std::stoi(TextOf(kCoinCount));
        EXPECT_GT(halfway, c.coins) << "the counter counts instead of jumping";
        EXPECT_LT(halfway, c.after);
        Seconds(game::RewardFx::kCoinFlySeconds / 2 - 0.05);
        for (auto& coin : coins) {
            ASSERT_TRUE(coin);
            EXPECT_NEAR(coin->transform.Position().x, counter.x, 30);
            EXPECT_NEAR(coin->transform.Position().y, counter.y, 30);
        }
        Seconds(0.2);
        EXPECT_TRUE(FlyingCoins().empty()) << "a coin is gone once it lands";
        EXPECT_EQ(TextOf(kCoinCount), std::to_string(c.after));
        EXPECT_EQ(Data().CoinCount, c.after);
    }
}

TEST_F(RewardsTest, NoCoinsFlyToACounterTheCharacterPanelCovers) {
    checkInTaken = false;
    guideTaken = false;
    Data().SginDataTime = Yesterday();
    OpenMenu();
    ASSERT_TRUE(Active(game::DynamicRolePanelPaths::kPanel));
    Tap(game::CheckInPanelPaths::kGetBtn);
    EXPECT_TRUE(FlyingCoins().empty());
    Seconds(1);
    EXPECT_EQ(TextOf(kCoinCount), "120");
}

}  // namespace rewards_test
