/*
 * Checks the short texts about lives and stars: the finish note for the given counts, and the
 * garage note that warns of a limit on stars.
 */
#include "game/shell/C_StarsText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(C_StarsText, FinishNoteCountsLivesAndStarsInTheirNumber) {
    // Each noun follows its own count. The row with five lives and three stars tells the two
    // arguments apart.
    const struct {
        int lives;
        int stars;
        const char* note;
    } cases[] = {
        {1, 1, "1 life left: 1 star"},
        {2, 2, "2 lives left: 2 stars"},
        {3, 3, "3 lives left: 3 stars"},
        {5, 3, "5 lives left: 3 stars"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C_StarsText::f_FinishNote(c.lives, c.stars), c.note);
    }
}

TEST(C_StarsText, GarageNoteOnlyForCarsThatCannotWinThreeStars) {
    EXPECT_EQ(C_StarsText::f_GarageNote(1), "1 life:\n1 star at most");
    EXPECT_EQ(C_StarsText::f_GarageNote(2), "2 lives:\n2 stars at most");
    // Zero lives gives no note either, just like three and more.
    for (int lives : {0, 3, 4, 5}) {
        EXPECT_EQ(C_StarsText::f_GarageNote(lives), "") << lives;
    }
}

} // namespace
