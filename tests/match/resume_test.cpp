// A board resumed from a saved match shows what it showed at the hand-over: tokens on their
// squares, finished colours on their cards with their places, each pad's last roll, the dice and
// turn frame with the colour to play, and the roll that colour's player makes next.
#include <gtest/gtest.h>

#include "match/match_save.h"
#include "runtime/settings_store.h"
#include "scenes/game_scenes.h"
#include "support/board_fixture.h"

namespace ludo {
namespace {

using board_test::BoardMatch;
using board_test::Mode;

// A 4-colour match with some history: green finished first, blue moved and was sent home.
MatchRecord midMatch(bool vsComputer, const char* turn) {
  BoardMatch m(4, vsComputer ? Mode::Computer : Mode::Friends);
  for (int t = 0; t < kTokensPerColour; ++t) m.place(Colour::Green, t, MatchRecord::kPathLength);
  m.place(Colour::Red, 0, 12);
  m.place(Colour::Red, 1, 56);
  m.place(Colour::Yellow, 2, 30);
  m.place(Colour::Blue, 3, 0);  // its record is its yard spot: it was sent home
  m.game().winnersList = {"GREEN"};
  m.giveTurn(Colour::Red);
  EXPECT_TRUE(m.rollAndHighlight(3));
  m.game().playerTurn = turn;
  m.game().InitializeDice();
  return m.game().record();
}

struct Resumed {
  explicit Resumed(const MatchRecord& record) {
    MatchSave::resumeNext(m.runtime(), record);
    MainMenuScript::chooseMatch(m.runtime(), record.seats, record.level);
    m.headless().load(kBoardScene);
  }
  BoardMatch m{4};
};

TEST(ResumedBoard, ShowsTheMatchAsItWasSaved) {
  const MatchRecord saved = midMatch(true, "YELLOW");
  ASSERT_EQ(saved.lastRoll[Colour::Red], 3);
  Resumed r(saved);
  BoardMatch& m = r.m;
  GameScript& g = m.game();
  EXPECT_EQ(g.record().text(), saved.text());
  for (Colour c : kColours)
    for (int t = 0; t < kTokensPerColour; ++t) {
      const int steps = saved.tokens[c][static_cast<std::size_t>(t)].steps;
      const rt::Vec3 at = steps == 0 ? m.token(c, t).pos : g.colour(c).movementBlocks[steps - 1]->position();
      EXPECT_EQ(m.token(c, t).player->position(), at) << c << " " << t;
    }
  EXPECT_EQ(m.record(Colour::Red, 0), m.squareName(Colour::Red, 11));
  EXPECT_EQ(m.record(Colour::Blue, 3), "Blue Yard IV");
  EXPECT_EQ(m.record(Colour::Blue, 0), "none");
  EXPECT_FALSE(m.token(Colour::Green, 0).button->componentOn()) << "a token in the house takes no press";
  EXPECT_TRUE(m.shown("GreenScreen"));
  EXPECT_EQ(m.object("Green Place").text()->text(), "1st");
  EXPECT_FALSE(m.shown("RedScreen"));
  EXPECT_TRUE(m.shown("Red Last Roll"));
  EXPECT_FALSE(m.shown("Blue Last Roll")) << "blue has not rolled in this match";
  EXPECT_TRUE(m.shown("YellowFrame"));
  EXPECT_FALSE(m.shown("RedFrame"));
  EXPECT_EQ(g.diceRoll->position(), g.colour(Colour::Yellow).diceRollPos->position());
  EXPECT_EQ(g.RollImageObjectRef->image()->picture(), g.AIImageRollRef);
  // The computer rolls after its usual wait.
  EXPECT_TRUE(g.aiRolling);
  EXPECT_FALSE(g.DiceRollButton->interactable());
  const double start = m.now();
  ASSERT_TRUE(m.runUntil([&] { return g.selectDiceNumAnimation != 0; }, 2));
  EXPECT_NEAR(m.now() - start, 0.5, 1.0 / 30 + 1e-9);
}

TEST(ResumedBoard, APersonsTurnWaitsForTheirPressOnTheDice) {
  Resumed r(midMatch(false, "BLUE"));
  GameScript& g = r.m.game();
  EXPECT_FALSE(g.aiRolling);
  EXPECT_TRUE(g.DiceRollButton->interactable());
  EXPECT_TRUE(r.m.shown("RollImage"));
  r.m.runFor(3);
  EXPECT_EQ(g.selectDiceNumAnimation, 0) << "nobody rolls for a person";
  EXPECT_TRUE(r.m.pressDice());
}

TEST(KeptMatch, IsWrittenOnlyWhenItChanged) {
  BoardMatch m(2);
  auto& store = static_cast<rt::MemorySettingsStore&>(m.headless().settings());
  m.giveTurn(Colour::Red);
  const int writes = store.writes();
  ASSERT_TRUE(store.documents().count(std::string(MatchSave::kFileName)));
  MatchSave::keep(m.runtime(), m.game().record());
  EXPECT_EQ(store.writes(), writes) << "the same match again is not written again";
  m.runFor(1);
  m.giveTurn(Colour::Green);
  EXPECT_EQ(store.writes(), writes + 1);
}

}  // namespace
}  // namespace ludo
