// What the board shows beyond the rules, read from the match's events: each colour's last roll
// kept on its pad, "NO MOVE" for about a second, whose turn it is, and a finished colour's place.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "match/board_view.h"
#include "scenes/pictures.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

constexpr int L = 57;

// The face a pad shows; none while it is hidden.
std::optional<rt::Picture> lastRoll(BoardMatch& m, const std::string& word) {
  rt::SceneObject& face = m.object(word + " Last Roll");
  if (!face.activeInHierarchy()) return std::nullopt;
  return face.image()->picture();
}

std::vector<std::string> shownLabels(BoardMatch& m) {
  std::vector<std::string> out;
  for (const char* word : {"Red", "Green", "Blue", "Yellow"})
    if (m.shown(std::string(word) + " Turn Label"))
      out.push_back(m.object(std::string(word) + " Turn Colour").text()->text() + " / " +
                    m.object(std::string(word) + " Turn Role").text()->text());
  return out;
}

TEST(BoardView, EachPadKeepsItsColoursLastRollUntilThatColourRollsAgain) {
  BoardMatch m(4);
  EXPECT_EQ(lastRoll(m, "Red"), std::nullopt);
  // Every token is in the yard: neither roll moves anything, and the dice passes at once.
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_EQ(m.game().playerTurn, "BLUE");
  ASSERT_TRUE(m.rollAndHighlight(5));
  ASSERT_EQ(m.game().playerTurn, "GREEN");
  EXPECT_EQ(lastRoll(m, "Red"), pictures::diceFace(3));
  EXPECT_EQ(lastRoll(m, "Blue"), pictures::diceFace(5));
  EXPECT_EQ(lastRoll(m, "Green"), std::nullopt);

  m.giveTurn(Colour::Red);
  ASSERT_TRUE(m.rollAndHighlight(6));
  EXPECT_EQ(lastRoll(m, "Red"), pictures::diceFace(6));
  EXPECT_EQ(lastRoll(m, "Blue"), pictures::diceFace(5));
}

// The shared dice tumbles through its eight pictures, 0.08 s each, and then shows the face rolled.
TEST(BoardView, TheDiceTumblesThroughEightPicturesAndShowsTheFaceAfterThem) {
  BoardMatch m(2);
  ASSERT_TRUE(m.roll(5));
  const double rolled = m.soundTimes("dice").back();
  const rt::Image& dice = *m.game().diceImageRef;
  std::vector<std::pair<rt::Picture, double>> shown{{dice.picture(), rolled}};
  while (m.now() < rolled + 1.0) {
    m.step();
    if (dice.picture() != shown.back().first) shown.emplace_back(dice.picture(), m.now());
  }
  // Each picture comes at the first frame at or after its time.
  auto frameAt = [&](double seconds) { return std::ceil((rolled + seconds) * 30 - 1e-6) / 30; };
  ASSERT_EQ(shown.size(), 9u);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(shown[k].first, pictures::diceTumble(k));
    EXPECT_NEAR(shown[k].second, frameAt(0.08 * k), 1e-9) << "picture " << k;
  }
  EXPECT_EQ(shown[8].first, pictures::diceFace(5));
  EXPECT_NEAR(shown[8].second, frameAt(0.64), 1e-9);
}

TEST(BoardView, NoMoveShowsByTheRollersPadForAboutASecond) {
  BoardMatch m(2);
  ASSERT_TRUE(m.rollAndHighlight(4));
  const double offered = m.now();
  EXPECT_TRUE(m.shown("Red No Move"));
  EXPECT_FALSE(m.shown("Green No Move"));
  m.runUntil([&] { return m.now() >= offered + 0.9; }, 2);
  EXPECT_TRUE(m.shown("Red No Move"));
  m.runUntil([&] { return m.now() >= offered + 1.1; }, 2);
  EXPECT_FALSE(m.shown("Red No Move"));

  // A roll that offers a token says nothing.
  m.giveTurn(Colour::Red);
  ASSERT_TRUE(m.rollAndHighlight(6));
  EXPECT_FALSE(m.shown("Red No Move"));
}

TEST(BoardView, RollAgainShowsByThePadOfAColourThatKeepsTheDice) {
  BoardMatch m(4);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 10);
  m.place(Colour::Red, 1, 20);
  // A six keeps the dice with red: the cue shows, fading out as it is drawn.
  ASSERT_TRUE(m.rollAndHighlight(6));
  ASSERT_TRUE(m.pressToken(Colour::Red, 0));
  ASSERT_TRUE(m.waitForHandOver(5));
  ASSERT_EQ(m.game().playerTurn, "RED");
  EXPECT_TRUE(m.shown("Red Roll Again"));
  const rt::Look::Transit& fade = m.object("Red Roll Again").look.transit;
  EXPECT_TRUE(fade.fades);
  EXPECT_DOUBLE_EQ(fade.start, m.handOverTimes().back());
  EXPECT_FLOAT_EQ(fade.seconds, static_cast<float>(BoardView::kRollAgainSeconds));
  // The next roll puts it away; a roll that hands the dice on shows none.
  ASSERT_TRUE(m.roll(3));
  EXPECT_FALSE(m.shown("Red Roll Again"));
  ASSERT_TRUE(m.waitForOffer(3));
  ASSERT_TRUE(m.pressToken(Colour::Red, 0));
  ASSERT_TRUE(m.waitForHandOver(5));
  ASSERT_EQ(m.game().playerTurn, "BLUE");
  for (const char* word : {"Red", "Green", "Blue", "Yellow"}) EXPECT_FALSE(m.shown(std::string(word) + " Roll Again"));
}

TEST(BoardView, TheTurnLabelNamesWhoPlaysAtThatColoursCorner) {
  constexpr Seat P = Seat::Person, C = Seat::Computer, N = Seat::None;
  struct Case {
    Seats seats;
    std::array<const char*, kColourCount> labels;  // red, green, blue, yellow
  };
  // One person is spoken to; with several, each person's colour is named as the one to play.
  const std::vector<Case> cases{
      {{P, C, C, C},
       {"\u25C0 RED / YOUR TURN", "GREEN \u25B6 / COMPUTER", "\u25C0 BLUE / COMPUTER", "YELLOW \u25B6 / COMPUTER"}},
      {{P, P, P, P},
       {"\u25C0 RED / TO PLAY", "GREEN \u25B6 / TO PLAY", "\u25C0 BLUE / TO PLAY", "YELLOW \u25B6 / TO PLAY"}},
      {{P, N, P, P}, {"\u25C0 RED / TO PLAY", "", "\u25C0 BLUE / TO PLAY", "YELLOW \u25B6 / TO PLAY"}},
      {{P, C, C, P},
       {"\u25C0 RED / TO PLAY", "GREEN \u25B6 / COMPUTER", "\u25C0 BLUE / COMPUTER", "YELLOW \u25B6 / TO PLAY"}},
      {{C, C, P, C},
       {"\u25C0 RED / COMPUTER", "GREEN \u25B6 / COMPUTER", "\u25C0 BLUE / YOUR TURN", "YELLOW \u25B6 / COMPUTER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(seatsText(c.seats));
    BoardMatch m({.seats = c.seats});
    for (Colour colour : kColours) {
      if (c.seats[colour] == Seat::None) continue;
      m.giveTurn(colour);
      EXPECT_EQ(shownLabels(m), std::vector<std::string>{c.labels[index(colour)]});
    }
  }
  // The first roll's label, before any hand-over, and the one after it.
  BoardMatch m(4, Mode::Friends);
  EXPECT_EQ(shownLabels(m), std::vector<std::string>{"\u25C0 RED / TO PLAY"});
  ASSERT_TRUE(m.rollAndHighlight(2));
  ASSERT_EQ(m.game().playerTurn, "BLUE");
  EXPECT_EQ(shownLabels(m), std::vector<std::string>{"\u25C0 BLUE / TO PLAY"});
}

TEST(BoardView, AFinishedColoursCardShowsItsPlace) {
  BoardMatch m(4);
  m.giveTurn(Colour::Green);
  for (int t = 0; t < 3; ++t) m.place(Colour::Green, t, L);
  m.place(Colour::Green, 3, L - 2);
  ASSERT_TRUE(m.rollAndHighlight(2));
  ASSERT_TRUE(m.waitForHandOver(5));
  ASSERT_TRUE(m.shown("GreenScreen"));
  EXPECT_EQ(m.object("Green Place").text()->text(), "1st");
  EXPECT_EQ(BoardView::placeWords(2), "2nd");
  EXPECT_EQ(BoardView::placeWords(3), "3rd");
}

}  // namespace
}  // namespace ludo::board_test
