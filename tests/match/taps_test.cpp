// Taps on the board: a press near an offered token takes it, the nearest of them when several
// are near, a press on a yard takes one of its offered yard tokens, and a press that reaches
// nothing offered, or a token a person does not move, does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "scenes/board_layout.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

constexpr int L = 57;

rt::Vec3 at(BoardMatch& m, Colour c, int t) { return m.token(c, t).player->position(); }

// `d` units from `from`, away from `other`.
rt::Vec3 awayFrom(rt::Vec3 from, rt::Vec3 other, float d) {
  const rt::Vec3 v = from - other;
  return from + v * (d / std::hypot(v.x, v.y));
}

rt::Vec3 yardPoint(Colour c, float fx, float fy) {
  const Rect& yard = boardLayout().yards[c];
  return {yard.x + fx * yard.w, yard.y + fy * yard.h, 0};
}

struct TapCase {
  const char* name;
  Mode mode;
  Colour turn;               // the colour offered the roll
  std::array<int, 4> steps;  // that colour's tokens
  int roll;
  std::function<rt::Vec3(BoardMatch&)> where;
  std::vector<int> takes;  // the tokens any of which may move; empty: nothing moves
};

TEST(Taps, APressTakesTheNearestOfferedTokenWithinReachAndNothingElse) {
  // Red I and II are two squares apart on the track and both offered by a 3; III is in the yard
  // and IV in its home column, neither offered.
  const std::array<int, 4> track{11, 13, 0, 55};
  // A 6 offers I and the three yard tokens.
  const std::array<int, 4> six{11, 0, 0, 0};
  auto I = [](BoardMatch& m) { return at(m, Colour::Red, 0); };
  auto II = [](BoardMatch& m) { return at(m, Colour::Red, 1); };
  const std::vector<TapCase> cases{
      {"on I", Mode::Friends, Colour::Red, track, 3, I, {0}},
      {"a third of the way from I to II",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [&](BoardMatch& m) { return rt::lerp(I(m), II(m), 0.35f); },
       {0}},
      {"two thirds of the way from I to II",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [&](BoardMatch& m) { return rt::lerp(I(m), II(m), 0.65f); },
       {1}},
      {"40 units beyond I",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [&](BoardMatch& m) { return awayFrom(I(m), II(m), 40); },
       {0}},
      {"54 units beyond II",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [&](BoardMatch& m) { return awayFrom(II(m), I(m), 54); },
       {1}},
      {"54 units to the side of I",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [&](BoardMatch& m) {
         const rt::Vec3 d = II(m) - I(m);
         return I(m) + rt::Vec3{-d.y, d.x, 0} * (54 / std::hypot(d.x, d.y));
       },
       {0}},
      {"60 units beyond I",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [&](BoardMatch& m) { return awayFrom(I(m), II(m), 60); },
       {}},
      {"on III, in the yard, not offered",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [](BoardMatch& m) { return at(m, Colour::Red, 2); },
       {}},
      {"on IV, in its home column, not offered",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [](BoardMatch& m) { return at(m, Colour::Red, 3); },
       {}},
      {"the middle of the yard without a six",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [](BoardMatch&) { return yardPoint(Colour::Red, 0.5f, 0.5f); },
       {}},
      {"on a blue token in its yard",
       Mode::Friends,
       Colour::Red,
       track,
       3,
       [](BoardMatch& m) { return at(m, Colour::Blue, 0); },
       {}},
      {"the far corner of the yard on a six",
       Mode::Friends,
       Colour::Red,
       six,
       6,
       [](BoardMatch&) { return yardPoint(Colour::Red, 0.03f, 0.97f); },
       {1, 2, 3}},
      {"the middle of the yard on a six",
       Mode::Friends,
       Colour::Red,
       six,
       6,
       [](BoardMatch&) { return yardPoint(Colour::Red, 0.5f, 0.5f); },
       {1, 2, 3}},
      {"on I beside the yard on a six", Mode::Friends, Colour::Red, six, 6, I, {0}},
      {"the middle of blue's yard on red's six",
       Mode::Friends,
       Colour::Red,
       six,
       6,
       [](BoardMatch&) { return yardPoint(Colour::Blue, 0.5f, 0.5f); },
       {}},
      {"near red's token against the computer",
       Mode::Computer,
       Colour::Red,
       track,
       3,
       [&](BoardMatch& m) { return awayFrom(I(m), II(m), 30); },
       {0}},
      {"on a computer's offered token",
       Mode::Computer,
       Colour::Blue,
       track,
       3,
       [](BoardMatch& m) { return at(m, Colour::Blue, 0); },
       {}},
      {"on a computer's yard on its six",
       Mode::Computer,
       Colour::Blue,
       six,
       6,
       [](BoardMatch&) { return yardPoint(Colour::Blue, 0.5f, 0.5f); },
       {}},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on its own match; a failed one does not stop the table.
    [&] {
      BoardMatch m(4, c.mode);
      m.giveTurn(c.turn);
      for (int t = 0; t < 4; ++t) m.place(c.turn, t, c.steps[static_cast<std::size_t>(t)]);
      if (c.turn == Colour::Red) {
        ASSERT_TRUE(m.rollAndHighlight(c.roll));
      } else {
        m.rollNext(c.roll);
        ASSERT_TRUE(m.waitForOffer(3));
      }
      std::array<int, 4> offered{};
      for (int t = 0; t < 4; ++t) offered[static_cast<std::size_t>(t)] = m.bordered(c.turn, t);
      ASSERT_GE(offered[0] + offered[1] + offered[2] + offered[3], 2) << "two offered, so nothing moves by itself";

      const int sounds = m.sounds("player");
      m.headless().pressAt(c.where(m));
      m.step();
      std::vector<int> moved;
      for (int t = 0; t < 4; ++t)
        if (m.steps(c.turn, t) != c.steps[static_cast<std::size_t>(t)]) moved.push_back(t);
      if (c.takes.empty()) {
        EXPECT_TRUE(moved.empty()) << "token " << (moved.empty() ? -1 : moved[0]) << " moved";
        EXPECT_EQ(m.sounds("player"), sounds) << "no handler heard the press";
        EXPECT_TRUE(m.bordered(c.turn, 0)) << "the offer still stands";
      } else {
        ASSERT_EQ(moved.size(), 1u) << "one token moves";
        EXPECT_NE(std::find(c.takes.begin(), c.takes.end(), moved[0]), c.takes.end()) << "token " << moved[0];
      }
    }();
  }
}

// The reach ends where a screen begins: with the exit confirmation open nothing is taken.
TEST(Taps, NoTokenIsTakenThroughTheExitConfirmation) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 11);
  m.place(Colour::Red, 1, 13);
  ASSERT_TRUE(m.rollAndHighlight(3));
  m.press("Exit");
  ASSERT_TRUE(m.shown("ConfirmScreen"));
  m.headless().pressAt(at(m, Colour::Red, 0) + rt::Vec3{20, 0, 0});
  m.step();
  EXPECT_EQ(m.steps(Colour::Red, 0), 11);
  EXPECT_EQ(m.steps(Colour::Red, 1), 13);
}

}  // namespace
}  // namespace ludo::board_test
