// Seats: whoever a colour's seat names rolls and moves it. A person's colour waits for a press on
// the dice and its tokens; a computer's colour takes none and rolls half a second after the
// hand-over; the result line speaks to the people.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/board_tables.h"
#include "match/winner_manager.h"
#include "scenes/pictures.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

// Runs matches for several seatings and checks that a person's colour waits for a press while a
// computer's colour plays by itself. A Seats list goes red, green, blue, yellow, but the dice goes
// red, blue, green, yellow, so a seat index is not a place in the turn order. Forced 3s with the
// tokens in the yard pass the turn without a move, which lets a test reach the colour it wants.
// The last two tests check the result line and a saved match's seats without a roll.
constexpr double kEps = 1e-6;
constexpr Seat P = Seat::Person, C = Seat::Computer, N = Seat::None;

struct SeatCase {
  const char* name;
  Seats seats;
};

const std::vector<SeatCase> kSeatCases = {
    {"friends, 2 colours", {P, P, N, N}},
    {"against the computer, 3 colours", {P, N, C, C}},
    {"red the computer's, green a person's", {C, P, N, N}},
    {"two people and two computers", {P, C, P, C}},
    {"one person, yellow", {C, C, C, P}},
};

// Plays turns with nothing to move (every roll a 3, every token in its yard) until the dice is
// handed to `colour`, pressing the dice for people.
void passUntilTurnOf(BoardMatch& m, Colour colour) {
  // Gives up after 8 turns, two rounds of four colours, so a colour that does not get the dice
  // ends in the assertion below instead of an endless loop.
  for (int turns = 0; m.game().playerTurn != colourString(colour) && turns < 8; ++turns) {
    m.rollNext(3);
    if (m.game().DiceRollButton->interactable()) {
      // A failed ASSERT returns from this helper alone; the calling test goes on.
      ASSERT_TRUE(m.pressDice());
    }
    ASSERT_TRUE(m.waitForHandOver(5));
  }
  ASSERT_EQ(m.game().playerTurn, colourString(colour));
}

TEST(Seats, EachColourWaitsForAPressOrRollsByItselfAsItsSeatSays) {
  for (const SeatCase& sc : kSeatCases) {
    SCOPED_TRACE(sc.name);
    BoardMatch m(BoardMatch::Options{.seats = sc.seats});
    ASSERT_EQ(m.game().seats(), sc.seats);
    GameScript& g = m.game();
    // Two rounds of turns from the first roll on, each colour in turn order.
    for (int turn = 0; turn < 2 * kColourCount; ++turn) {
      const auto c = colourNamed(g.playerTurn);
      ASSERT_TRUE(c.has_value());
      const Seat seat = sc.seats[*c];
      SCOPED_TRACE(g.playerTurn);
      ASSERT_NE(seat, N);
      // No hand-over comes before the first turn, so its half second is counted from 0.
      const double handedOver = m.handOvers() ? m.handOverTimes().back() : 0;
      EXPECT_EQ(g.aiRolling, seat == C);
      EXPECT_EQ(g.DiceRollButton->interactable(), seat == P);
      EXPECT_EQ(g.RollImageObjectRef->image()->picture(),
                seat == P ? pictures::kRollPromptHuman : pictures::kRollPromptComputer);
      m.rollNext(3);
      if (seat == C) {
        EXPECT_FALSE(m.pressDice()) << "nobody rolls for the computer";
        // One dice sound belongs to each turn, so the count equals the turn index until this roll
        // raises it.
        ASSERT_TRUE(m.runUntil([&] { return m.sounds("dice") > turn; }, 2));
        EXPECT_NEAR(m.soundTimes("dice").back(), handedOver + 0.5, kEps);
      } else {
        // Two seconds is four times the computer's delay, long enough for a roll made without a
        // press to show.
        m.runFor(2);
        EXPECT_EQ(m.sounds("dice"), turn) << "a person's roll waits for a press";
        ASSERT_TRUE(m.pressDice());
      }
      ASSERT_TRUE(m.waitForHandOver(5));
    }
  }
}

TEST(Seats, OnlyAPersonsTokensTakeAPress) {
  for (const SeatCase& sc : kSeatCases) {
    SCOPED_TRACE(sc.name);
    for (Colour c : kColours) {
      const Seat seat = sc.seats[c];
      if (seat == N) continue;
      SCOPED_TRACE(colourString(c));
      BoardMatch m(BoardMatch::Options{.seats = sc.seats});
      passUntilTurnOf(m, c);
      // Two tokens on the path make the 2 a choice; a single one would move without waiting for a
      // press.
      m.place(c, 0, 10);
      m.place(c, 1, 20);
      m.settings().aiMovePlayerCoinWaitTime = 30;  // the computer's own choice comes much later
      m.rollNext(2);
      if (seat == P) {
        ASSERT_TRUE(m.pressDice());
      }
      ASSERT_TRUE(m.waitForOffer());
      EXPECT_EQ(m.pressToken(c, 1), seat == P);
      EXPECT_EQ(m.steps(c, 1), seat == P ? 22 : 20);
    }
  }
}

TEST(Seats, ARedComputerRollsTheFirstRollByItself) {
  BoardMatch m(BoardMatch::Options{.seats = {C, P, N, N}});
  GameScript& g = m.game();
  EXPECT_TRUE(g.aiRolling);
  EXPECT_FALSE(g.DiceRollButton->interactable());
  m.rollNext(6);
  // The six frees one token, and summing the four step counts finds it whichever the computer
  // picks.
  ASSERT_TRUE(m.runUntil(
      [&] {
        return m.steps(Colour::Red, 0) + m.steps(Colour::Red, 1) + m.steps(Colour::Red, 2) + m.steps(Colour::Red, 3) ==
               1;
      },
      3));
  // Takes the first dice sound, since the six earns another roll that may already have sounded.
  EXPECT_NEAR(m.soundTimes("dice").front(), 0.5, kEps);
}

TEST(Seats, TheResultLineSpeaksToTheOnePersonOrNamesTheBestOfThePeople) {
  struct Case {
    Seats seats;
    std::vector<std::string> order;
    std::string line;
  };
  // Colours are listed in finishing order and the list may stop early. With red and yellow in and
  // three seats taken, blue gets the place left, 3rd. Where two people play computers the better
  // one is named, but the line is empty while neither has finished, as it is for four people.
  const std::vector<Case> cases = {
      {{P, P, P, P}, {"RED", "BLUE", "GREEN"}, ""},
      {{P, C, C, C}, {"GREEN", "RED", "BLUE"}, "You finished 2nd"},
      {{C, C, C, P}, {"YELLOW"}, "You won!"},
      {{C, N, P, C}, {"RED", "YELLOW"}, "You finished 3rd"},
      {{P, C, P, C}, {"BLUE", "GREEN", "RED"}, "Blue won!"},
      {{P, C, P, C}, {"GREEN", "RED", "YELLOW"}, "Best of the people: Red, 2nd"},
      {{P, C, P, C}, {"GREEN"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(seatsText(c.seats));
    EXPECT_EQ(WinnerManager::personLine(c.order, c.seats), c.line);
  }
}

TEST(Seats, ASeatsMatchIsKeptAndContinuedWithItsSeats) {
  BoardMatch m(BoardMatch::Options{.seats = {C, P, C, P}});
  m.giveTurn(Colour::Green);
  const MatchRecord saved = m.game().record();
  EXPECT_EQ(saved.seats, (Seats{C, P, C, P}));
  EXPECT_EQ(saved.summary(), "4 colours with 2 people and 2 computers · GREEN to roll");
  const auto read = MatchRecord::read(saved.text());
  ASSERT_TRUE(std::holds_alternative<MatchRecord>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<MatchRecord>(read).seats, saved.seats);
}

}  // namespace
}  // namespace ludo::board_test
