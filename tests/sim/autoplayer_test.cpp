// The automatic player sees the choice a person would see: the tokens highlighted as it looks,
// however the highlights came and went since it last looked.
#include <gtest/gtest.h>

#include "sim/autoplayer.h"
#include "support/board_fixture.h"

namespace ludo {
namespace {

using board_test::BoardMatch;

TEST(AutoPlayer, SeesTheHighlightsAsTheyStandWhenItLooks) {
  BoardMatch m(4);
  m.giveTurn(kRed);  // past the first hand-over, which leaves red every choice
  m.place(kRed, 0, 5);
  m.place(kRed, 1, 10);
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.bordered(kRed, 0) && m.bordered(kRed, 1));
  AutoPlayer player(7);
  player.attach(m.runtime());

  auto border = [&](int t) -> rt::SceneObject& { return *m.token(kRed, t).border; };
  // Two tokens to choose from: red must choose.
  EXPECT_TRUE(player.hasChance());
  // None highlighted: nothing to choose; one: the match moves it itself.
  border(0).setActive(false);
  border(1).setActive(false);
  EXPECT_FALSE(player.hasChance());
  border(1).setActive(true);
  EXPECT_FALSE(player.hasChance());
  // Two again, after all that was shown and hidden.
  border(0).setActive(true);
  EXPECT_TRUE(player.hasChance());
  // It presses one of those two.
  ASSERT_TRUE(player.act());
  m.step();
  EXPECT_NE(m.steps(kRed, 0) == 5, m.steps(kRed, 1) == 10) << "exactly one of the two moves";
}

}  // namespace
}  // namespace ludo
