/*
 * Checks the range limits and the repeatability of the seeded random generator.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    engine::Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 9);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 9);
        seen.insert(v);
    }
    // The values 3 to 8 make six.
    EXPECT_EQ(seen.size(), 6u);
    // An empty range returns its bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
        float f = a.Value();
        // Drawn only to keep b and c in step with a.
        b.Value();
        c.Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    EXPECT_TRUE(differs);
}
