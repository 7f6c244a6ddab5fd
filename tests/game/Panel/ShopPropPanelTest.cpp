/*
 * Buys props in the shop opened from the main menu and compares the saved data with what the
 * screen shows: the owned badges, the toast and the coin counter. A purchase changes the data at
 * once, while the counter on screen takes kCountSeconds to follow, so the tests let that time pass
 * before reading it. The data reaches the save store later, at a save point.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Object.h"
#include "engine/io/SaveStore.h"
#include "game/Effects/RewardFx.h"

// Its own namespace, since the suites are compiled several to a unit.
namespace shop_prop_panel_test {
namespace {
constexpr const char* kPanel = "UI/ShopPropPanel";
std::string Buy(const char* offer) { return std::string("UI/ShopPropPanel/Card/Offers/") + offer + "Offer/BuyBtn"; }
// The badge on an offer's prop that says how many the player owns.
std::string Owned(const char* offer) { return std::string("UI/ShopPropPanel/Card/Offers/") + offer + "Offer/Icon/Owned"; }
}  // namespace

class ShopPropPanelTest : public MenuTest {
protected:
    void OpenShop(int coins) {
        Data().CoinCount = coins;
        Data().SginDataTime = Today();
        OpenMenu();
        Tap("UI/MainPanel/Buttons/ShopBtn");
        ASSERT_TRUE(Active(kPanel));
    }
};

TEST_F(ShopPropPanelTest, EachOfferSellsTwoOfItsPropForAHundredCoinsAndTheShopStaysOpen) {
    struct Case {
        const char* offer;
        // A pointer to member, so that one loop can check the counter belonging to each offer.
        int game::JigsawData::*counter;
    } cases[] = {{"Tip", &game::JigsawData::TipProp},
                 {"Step", &game::JigsawData::StepProp},
                 {"Hint", &game::JigsawData::HintProp},
                 {"Random", &game::JigsawData::RandomProp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        // New data holds one of each prop, so the two bought bring the counter to 3. It also
        // undoes the purchase of the case before.
        Data() = game::JigsawData::CreateNew();
        OpenShop(100);
        EXPECT_EQ(TextOf(Owned(c.offer) + "/Count"), "1");
        Tap(Buy(c.offer));
        EXPECT_EQ(Data().CoinCount, 0);
        EXPECT_EQ(Data().*c.counter, 3);
        EXPECT_EQ(TextOf(Owned(c.offer) + "/Count"), "3") << "the new count shows on the prop at once";
        // Read in the frame of the tap, while the badge is still growing back to full size.
        EXPECT_LT(engine->FindByPath(Owned(c.offer))->transform.LocalScale().x, 1) << "and pops in";
        EXPECT_EQ(TextOf("UI/TipPanel/Text"), "The purchase was successful");
        Seconds(game::RewardFx::kCountSeconds);
        EXPECT_EQ(TextOf("UI/MainPanel/CoinBar/Count"), "0");
        EXPECT_TRUE(Active(kPanel));
        // Time for the toast to close and the badge to finish growing, so that what follows comes
        // from the second tap.
        Seconds(2);
        Tap(Buy(c.offer));
        EXPECT_EQ(TextOf("UI/TipPanel/Text"), "Insufficient gold");
        EXPECT_EQ(Data().*c.counter, 3);
        EXPECT_EQ(TextOf(Owned(c.offer) + "/Count"), "3");
        // Still at full size, since a refused purchase starts no pop.
        EXPECT_FLOAT_EQ(engine->FindByPath(Owned(c.offer))->transform.LocalScale().x, 1);
    }
}

TEST_F(ShopPropPanelTest, TheShopShowsThePropsOwnedEachTimeItOpens) {
    OpenShop(500);
    Tap("UI/ShopPropPanel/Card/CloseBtn");
    Data().HintProp = 7;  // as a level or the check-in leaves it
    Tap("UI/MainPanel/Buttons/ShopBtn");
    EXPECT_EQ(TextOf(Owned("Hint") + "/Count"), "7");
    EXPECT_EQ(TextOf(Owned("Tip") + "/Count"), "1");
}

TEST_F(ShopPropPanelTest, NinetyNineCoinsBuyNothingAndTwoHundredFiftyBuyTwice) {
    OpenShop(99);
    for (const char* offer : {"Tip", "Step", "Hint", "Random"}) Tap(Buy(offer));
    EXPECT_EQ(Data().CoinCount, 99);
    // One of each prop, as in new data: one coin short of the price buys nothing.
    EXPECT_EQ(Data().TipProp + Data().StepProp + Data().HintProp + Data().RandomProp, 4);

    // Two purchases at 100 each take 250 to 150 and then 50, and the Tip count from 1 to 3 and
    // then 5.
    Data().CoinCount = 250;
    Tap(Buy("Tip"));
    Seconds(game::RewardFx::kCountSeconds);
    EXPECT_EQ(TextOf("UI/MainPanel/CoinBar/Count"), "150");
    Tap(Buy("Tip"));
    Seconds(game::RewardFx::kCountSeconds);
    EXPECT_EQ(TextOf("UI/MainPanel/CoinBar/Count"), "50");
    EXPECT_EQ(Data().TipProp, 5);
    EXPECT_FALSE(engine::SaveStore::Exists(game::JigsawData::kSaveKey)) << "a purchase reaches the store only at a save point";
    // By the end of the two back presses a save point has been passed, and the stored copy holds
    // the purchases.
    Back();
    Back();
    EXPECT_EQ(Stored().TipProp, 5);
}

}  // namespace shop_prop_panel_test
