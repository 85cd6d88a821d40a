/*
 * Checks the translation between a button number and its page and place, with twelve buttons on a
 * page and pages 1 to 99, and checks that turning pages is clamped.
 */
#include "core/app/buttonpaging.h"

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

struct ButtonPlace {
    int butNo;
    int page;
    int index;
};

class ButtonPagingPlaces : public ::testing::TestWithParam<ButtonPlace> {};

} // namespace

// For each place, butNoAt and indexOn invert pageOf and indexOf, and indexOn gives 0 for the same
// button on a neighbouring page. For example, button 13 is page 2, index 1.
TEST_P(ButtonPagingPlaces, ButtonNumberPageAndIndexTranslateBothWays)
{
    const ButtonPlace p = GetParam();
    EXPECT_EQ(ButtonPaging::pageOf(p.butNo), p.page);
    EXPECT_EQ(ButtonPaging::indexOf(p.butNo), p.index);
    EXPECT_EQ(ButtonPaging::butNoAt(p.page, p.index), p.butNo);
    EXPECT_EQ(ButtonPaging::indexOn(p.page, p.butNo), p.index);
    EXPECT_EQ(ButtonPaging::indexOn(p.page + 1, p.butNo), 0);
    if (p.page > 1) {
        EXPECT_EQ(ButtonPaging::indexOn(p.page - 1, p.butNo), 0);
    }
}

// Button 1177 opens page 99 because the 98 full pages before it hold 1176 buttons; 1188 is that
// page's twelfth place.
INSTANTIATE_TEST_SUITE_P(Pages, ButtonPagingPlaces,
                         ::testing::Values(ButtonPlace{1, 1, 1}, ButtonPlace{12, 1, 12},
                                           ButtonPlace{13, 2, 1}, ButtonPlace{24, 2, 12},
                                           ButtonPlace{25, 3, 1}, ButtonPlace{1177, 99, 1},
                                           ButtonPlace{1188, 99, 12}));

TEST(ButtonPaging, FirstButtonOfAPage)
{
    EXPECT_EQ(ButtonPaging::firstOf(1), 1);
    EXPECT_EQ(ButtonPaging::firstOf(2), 13);
    EXPECT_EQ(ButtonPaging::firstOf(99), 1177);
}

TEST(ButtonPaging, NoButtonIsOnAPageBeforeTheFirst)
{
    // Button 0 means "no button chosen" and must not land on page 1's last place.
    EXPECT_EQ(ButtonPaging::indexOn(1, 0), 0);
    EXPECT_EQ(ButtonPaging::indexOn(0, 0), 0);
}

TEST(ButtonPaging, TurningStaysWithinTheFirstAndLastPage)
{
    struct Turn {
        int page, step, to;
    };
    // turned adds the step to the page and clamps the result to pages 1..99, so 50 minus 100 stays
    // at 1 and 50 plus 100 stays at 99.
    for (const Turn t : {Turn{1, -1, 1}, Turn{1, 1, 2}, Turn{2, -1, 1}, Turn{98, 1, 99},
                         Turn{99, 1, 99}, Turn{50, -100, 1}, Turn{50, 100, 99}}) {
        EXPECT_EQ(ButtonPaging::turned(t.page, t.step), t.to)
            << "page " << t.page << " step " << t.step;
    }
}
