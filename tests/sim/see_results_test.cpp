// SEE RESULTS: once only the computer plays on, the rest of the match played out at once in a
// runtime of its own ends in the order the match reaches when it is played on frame by frame,
// and the board shows that order at once and plays no further.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match/game_script.h"
#include "match/match_observer.h"
#include "match/match_save.h"
#include "match/see_results.h"
#include "scenes/match_play_out.h"
#include "sim/simulator.h"
#include "support/board_fixture.h"

namespace ludo {
namespace {

// The first hand-over at which the button is offered, as the board takes it.
struct FirstOffer : MatchObserver {
  // Not owned; it must be set before the observer is added, as handedOver reads the match through
  // it.
  GameScript* game = nullptr;
  std::optional<MatchRecord> taken;
  void handedOver(const HandedOver& h) override {
    // Keeps the first offer and ignores later ones. A hand-over without a colour is passed over.
    if (taken || !h.colour) return;
    MatchRecord r = game->record();
    if (SeeResults::onlyComputersLeft(r)) taken = std::move(r);
  }
};

// Each match is played to its end while the observer keeps the record of the first offer. Playing
// that record out must give the winners of the whole match, including those already home when it
// was taken.
TEST(SeeResults, ThePlayedOutOrderIsTheOrderOfTheMatchPlayedOnFrameByFrame) {
  for (const int players : {3, 4}) {
    int offered = 0;
    for (int index = 0; index < 12; ++index) {
      SCOPED_TRACE(std::to_string(players) + " colours, match " + std::to_string(index));
      SimulationSettings settings;
      settings.players = players;
      settings.computer = true;
      settings.seed = 40;
      settings.everyFrame = true;
      FirstOffer offer;
      const MatchResult real = playMatch(settings, index, {}, [&](GameScript& g) {
        offer.game = &g;
        g.addObserver(offer);
      });
      ASSERT_TRUE(real.finished);
      // In some matches the button is never offered. They are skipped, and the count checked after
      // the loop keeps the test from passing without a single comparison.
      if (!offer.taken) continue;
      ++offered;
      // Red must be the latest entry: with one colour home before it, the list holds 2 names and
      // red's place is 2.
      EXPECT_EQ(offer.taken->place(Colour::Red), static_cast<int>(offer.taken->winnersList.size()))
          << "red has just finished";
      EXPECT_EQ(playOutMatch(*offer.taken), real.winners);
    }
    EXPECT_GT(offered, 0) << "red finished early in none of the matches";
  }
}

namespace board_test_cases {
using board_test::BoardMatch;

constexpr int L = MatchRecord::kPathLength;

// Sets up by hand what a finished red leaves behind: its tokens home, its screen shown and its
// name among the winners. The callers then give blue the dice.
void redFinished(BoardMatch& m) {
  for (int t = 0; t < kTokensPerColour; ++t) m.place(Colour::Red, t, L);
  m.game().colour(Colour::Red).screen->setActive(true);
  m.game().winnersList.push_back("RED");
}

TEST(SeeResults, TheButtonShowsTheEndAtOnceAndTheMatchBelowStops) {
  BoardMatch m(3, board_test::Mode::Computer);
  EXPECT_FALSE(m.shown("See Results"));
  redFinished(m);
  m.giveTurn(Colour::Blue);
  ASSERT_TRUE(m.shown("See Results"));
  // Taken before the press, which fills in the winners; the expected order is thus worked out
  // apart from the board.
  const MatchRecord from = m.game().record();
  const std::optional<std::vector<std::string>> expected = playOutMatch(from);
  ASSERT_TRUE(expected);

  // The board runs on for half a second after the recorded hand-over, and the press must still
  // give the order worked out from that record.
  m.runFor(0.5);
  m.press("See Results");
  EXPECT_TRUE(m.shown("GameCompletedScreen"));
  EXPECT_FALSE(m.shown("See Results"));
  EXPECT_EQ(m.game().winnersList, *expected);
  EXPECT_EQ(m.game().playerTurn, "NONE");
  // Counted after the press, so any roll or hand-over in the two minutes that follow would show
  // that the match below still runs.
  const int dice = m.sounds("dice");
  const int handOvers = m.handOvers();
  m.runFor(120);
  EXPECT_EQ(m.sounds("dice"), dice);
  EXPECT_EQ(m.handOvers(), handOvers);
  EXPECT_EQ(m.game().winnersList, *expected);
  m.press("Play Again");
  EXPECT_EQ(m.game().playerTurn, "RED");
}

TEST(SeeResults, AContinuedMatchWhosePersonIsHomeOffersItAtOnce) {
  BoardMatch kept(4, board_test::Mode::Computer);
  redFinished(kept);
  kept.giveTurn(Colour::Blue);
  const MatchRecord saved = kept.game().record();

  BoardMatch::Options options;
  options.colours = 4;
  options.mode = board_test::Mode::Computer;
  // The record is handed over before the board is built, so the board starts from it. No turn is
  // given by hand afterwards: the button must come from the resumed state alone.
  options.beforeBoard = [&](rt::Runtime& runtime) { MatchSave::resumeNext(runtime, saved); };
  BoardMatch continued(options);
  ASSERT_EQ(continued.game().winnersList, saved.winnersList);
  ASSERT_TRUE(continued.shown("See Results"));
  continued.press("See Results");
  EXPECT_TRUE(continued.shown("GameCompletedScreen"));
  EXPECT_EQ(continued.game().winnersList, playOutMatch(saved));
}

// A finished colour is not enough for the button. In the first match people move the remaining
// colours; in the second green is home, but red, the person's colour, is not.
TEST(SeeResults, ThereIsNoButtonWhileAPersonHasAColourToMove) {
  BoardMatch friends(3, board_test::Mode::Friends);
  redFinished(friends);
  friends.giveTurn(Colour::Blue);
  EXPECT_FALSE(friends.shown("See Results")) << "with friends a person moves blue";

  BoardMatch computer(4, board_test::Mode::Computer);
  computer.place(Colour::Green, 0, L);
  for (int t = 0; t < kTokensPerColour; ++t) computer.place(Colour::Green, t, L);
  computer.game().winnersList.push_back("GREEN");
  computer.giveTurn(Colour::Blue);
  EXPECT_FALSE(computer.shown("See Results")) << "red still plays";
}

}  // namespace board_test_cases

}  // namespace
}  // namespace ludo
