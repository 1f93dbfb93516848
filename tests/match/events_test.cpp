// What the match tells its observers: each event once, in the order the rules cause them, with
// the tokens, steps and colours involved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/match_observer.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

// Writes down what a match tells its observer as short text lines and compares the whole list, so
// a missing, repeated or reordered event fails the test. Each test sets up its position first and
// adds the transcript afterwards, which keeps the set-up out of the list, and removes it at the
// end. Rolls, presses and waiting go through the board fixture, and the events arrive as the game
// runs. L is the step count of a token that has reached the house.
constexpr int L = 57;

// Every event as one short line.
struct Transcript : MatchObserver {
  // Tokens count from 0 in the code and from 1 in the transcript: green's token 2 is written GREEN
  // 3.
  static std::string token(Colour c, int t) { return colourString(c) + " " + std::to_string(t + 1); }
  void rolled(const Rolled& e) override { lines.push_back("roll " + std::to_string(e.value)); }
  void tokensOffered(const TokensOffered& e) override {
    std::string line = "offer";
    for (int t = 0; t < kTokensPerColour; ++t)
      if (e.offered[static_cast<std::size_t>(t)]) line.append(" ").append(token(e.colour, t));
    // A roll that offers nothing leaves the bare word "offer".
    lines.push_back(line);
  }
  void moveBegun(const MoveBegun& e) override {
    lines.push_back("move " + token(e.colour, e.token) + " " + std::to_string(e.from) + "-" + std::to_string(e.to));
  }
  void moveEnded(const MoveEnded& e) override {
    lines.push_back("arrive " + token(e.colour, e.token) + " " + std::to_string(e.steps));
  }
  void captured(const Captured& e) override {
    lines.push_back("capture " + token(e.colour, e.token) + " from " + std::to_string(e.from) + " by " +
                    colourString(e.by));
  }
  void enteredHouse(const EnteredHouse& e) override {
    lines.push_back("house " + token(e.colour, e.token) + " " + std::to_string(e.inHouse));
  }
  void colourFinished(const ColourFinished& e) override {
    lines.push_back("finish " + colourString(e.colour) + " " + std::to_string(e.place));
  }
  void handedOver(const HandedOver& e) override {
    // No colour means nobody is to play, as at the end of the match. The brackets are needed
    // because + binds tighter than ?:.
    lines.push_back("turn " + (e.colour ? colourString(*e.colour) : std::string("NONE")) +
                    (e.computer ? " (computer)" : ""));
  }
  void matchEnded(const MatchEnded& e) override {
    std::string line = "end";
    for (const std::string& w : e.winners) line.append(" ").append(w);
    lines.push_back(line);
  }
  std::vector<std::string> lines;
};

TEST(MatchEvents, ACaptureComesAfterTheMoveEndsAndBeforeTheHandOverItChanges) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 10);
  // A second token that can move three leaves red a choice, so the move waits for the press.
  m.place(Colour::Red, 1, 30);
  // Green token III stands on red's path square 12.
  const rt::SceneObject* square = m.game().colour(Colour::Red).movementBlocks[12];
  const auto& greenPath = m.game().colour(Colour::Green).movementBlocks;
  // Path indexes count from 0 and steps from 1: index 12 is step 13, where red lands from 10 with
  // a 3. Green's own count for that square is looked up on its path.
  const int greenSteps =
      static_cast<int>(std::find(greenPath.begin(), greenPath.end(), square) - greenPath.begin()) + 1;
  m.place(Colour::Green, 2, greenSteps);
  Transcript heard;
  m.game().addObserver(heard);

  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.pressToken(Colour::Red, 0));
  ASSERT_TRUE(m.waitForHandOver(5));
  const std::vector<std::string> expected{"roll 3",
                                          "offer RED 1 RED 2",
                                          "move RED 1 10-13",
                                          "arrive RED 1 13",
                                          "capture GREEN 3 from " + std::to_string(greenSteps) + " by RED",
                                          "turn RED"};
  EXPECT_EQ(heard.lines, expected);
  m.game().removeObserver(heard);
}

TEST(MatchEvents, TheLastTokenHomeEntersTheHouseFinishesItsColourAndAfterTheMatchEndTheScreenTells) {
  BoardMatch m(2, Mode::Computer);
  m.giveTurn(Colour::Red);
  for (int t = 1; t < kTokensPerColour; ++t) m.place(Colour::Red, t, L);
  // The only token that can still move: 55 and a roll of 2 make exactly 57.
  m.place(Colour::Red, 0, L - 2);
  Transcript heard;
  m.game().addObserver(heard);

  ASSERT_TRUE(m.rollAndHighlight(2));
  ASSERT_TRUE(m.waitForHandOver(5)) << "a single movable token moves by itself";
  // The end is told after the hand-over, so the list is complete only once the screen is up.
  ASSERT_TRUE(m.runUntil([&] { return m.game().gameCompletedScreen->activeSelf(); }, 3));
  const std::vector<std::string> expected{"roll 2",          "offer RED 1",  "move RED 1 55-57", "house RED 1 4",
                                          "arrive RED 1 57", "finish RED 1", "turn NONE",        "end RED"};
  EXPECT_EQ(heard.lines, expected);
  m.game().removeObserver(heard);
}

TEST(MatchEvents, AHandOverToTheComputerSaysSoAndATurnWithNothingToMovePassesAtOnce) {
  BoardMatch m(2, Mode::Computer);
  Transcript heard;
  m.game().addObserver(heard);
  // With every token in the yard a 3 moves nothing, so no separate wait for the hand-over is
  // needed.
  ASSERT_TRUE(m.rollAndHighlight(3));
  const std::vector<std::string> expected{"roll 3", "offer", "turn GREEN (computer)"};
  EXPECT_EQ(heard.lines, expected);
  m.game().removeObserver(heard);
}

}  // namespace
}  // namespace ludo::board_test
