// The automatic player makes the choice a person would make: among the tokens the rules offer
// for the roll, which the highlights show.
#include <gtest/gtest.h>

#include <set>

#include "players/autoplayer.h"
#include "support/board_fixture.h"

namespace ludo {
namespace {

using board_test::BoardMatch;

TEST(AutoPlayer, ChoosesAmongTheTokensTheRulesOfferAndNoOther) {
  // Several seeds, so the choice lands on each offered token at least once.
  std::set<int> moved;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    BoardMatch m(4);
    m.giveTurn(Colour::Red);  // past the first hand-over, which leaves red every choice
    m.place(Colour::Red, 0, 5);
    m.place(Colour::Red, 1, 10);
    m.place(Colour::Red, 2, 55);  // two squares from the house: a three would carry it past
    ASSERT_TRUE(m.rollAndHighlight(3));
    AutoPlayer player(seed);
    player.attach(m.runtime());
    ASSERT_TRUE(player.hasChance()) << "two tokens to choose from: red must choose";
    ASSERT_TRUE(player.act());
    m.step();
    EXPECT_NE(m.steps(Colour::Red, 0) == 5, m.steps(Colour::Red, 1) == 10) << "exactly one of the two moves";
    EXPECT_EQ(m.steps(Colour::Red, 2), 55);
    moved.insert(m.steps(Colour::Red, 0) == 5 ? 1 : 0);
    EXPECT_FALSE(player.hasChance()) << "the offer ends with the choice";
  }
  EXPECT_EQ(moved, (std::set<int>{0, 1}));
}

}  // namespace
}  // namespace ludo
