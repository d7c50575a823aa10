// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/band_draw.h"

#include <gtest/gtest.h>

#include <memory>

// Every band from every number of large ones: the problem is of that band
// (told by a search of its own), of that draw, and the same seed draws it
// again.
TEST(BandDraw, EachBandFromEachNumberOfLargeOnes) {
    BandDrawWork work;
    auto state = std::make_unique<SearchState>();
    SubsetsArena arena;
    for (int large : {0, 2, 4, QUIZ_LARGE_ANY}) {
        for (int band = DIFFICULTY_EASIEST; band <= DIFFICULTY_HARDEST; ++band) {
            SCOPED_TRACE(::testing::Message() << large << " large, band " << band);
            QuizRandom random = quiz_random_seeded(static_cast<uint64_t>(29 + band));
            std::optional<BandDraw> drawn = quiz_draw_band(random, large, band, work);
            ASSERT_TRUE(drawn);
            EXPECT_EQ(search_difficulty(*state, arena, drawn->problem).band, band);
            EXPECT_EQ(drawn->difficulty.band, band);
            if (large != QUIZ_LARGE_ANY) {
                EXPECT_EQ(quiz_large_count(drawn->problem), large);
            }
            QuizRandom again = quiz_random_seeded(static_cast<uint64_t>(29 + band));
            std::optional<BandDraw> second = quiz_draw_band(again, large, band, work);
            ASSERT_TRUE(second);
            EXPECT_EQ(second->problem.values, drawn->problem.values);
        }
    }
}

// The problem is the first draw of the band: the draws before it are of
// other bands, the generator is left where that many plain draws leave it,
// and one try fewer finds nothing.
TEST(BandDraw, StopsAtTheFirstProblemOfTheBandAndWithinTheTries) {
    BandDrawWork work;
    auto state = std::make_unique<SearchState>();
    SubsetsArena arena;
    int checked = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        QuizRandom random = quiz_random_seeded(seed);
        std::optional<BandDraw> drawn = quiz_draw_band(random, 1, 2, work);
        ASSERT_TRUE(drawn);
        QuizRandom plain = quiz_random_seeded(seed);
        for (int k = 1; k < drawn->tries; ++k)
            EXPECT_NE(search_difficulty(*state, arena, quiz_draw(plain, 1)).band, 2);
        EXPECT_EQ(quiz_draw(plain, 1).values, drawn->problem.values);
        EXPECT_EQ(plain.state, random.state);
        if (drawn->tries > 1) {
            QuizRandom short_of = quiz_random_seeded(seed);
            EXPECT_FALSE(quiz_draw_band(short_of, 1, 2, work, drawn->tries - 1));
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no seed took more than one try";
}

TEST(BandDraw, FailureNamesTheBandAndTheLargeOnes) {
    EXPECT_EQ(band_draw_failure(5, 2), "no hay problemas de la banda 5 con 2 grandes");
    EXPECT_EQ(band_draw_failure(3, 0), "no hay problemas de la banda 3 con 0 grandes");
    EXPECT_EQ(band_draw_failure(1, QUIZ_LARGE_ANY), "no hay problemas de la banda 1");
}
