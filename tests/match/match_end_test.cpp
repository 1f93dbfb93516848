// The end of a match: the match-end screen 1.5 s after the last finish, with every finished colour
// opaque, the colours that played ranked, and the heading by their number, then play again or
// back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "match/player_script.h"
#include "match/winner_manager.h"
#include "menu/main_menu_script.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

// Plays matches to their end and checks the screen that follows: which colours are opaque, how
// they are ranked, what the heading and the person's line say, and where its buttons lead. Colours
// that finished before the test begins are set up directly, and the last one is played home with a
// real roll, so the hand-over to NONE and the delayed screen come from the game itself. The order
// of the set-up calls is the finishing order. Two tests add an ad service that is always ready, to
// see when an interstitial is shown.
constexpr int L = 57;
constexpr double kEps = 1e-6;

// Always has an interstitial ready, and counts how often one is shown.
class ReadyAds final : public rt::AdService {
 public:
  void initialize(std::string_view) override {}
  // Banners and interstitials draw their ids from one counter, starting at 1, so no two share an
  // id.
  int createBanner(std::string_view, int, int, rt::AdPosition) override { return ++next_; }
  int createInterstitial(std::string_view) override { return ++next_; }
  void load(int, const rt::AdRequest&) override {}
  // Ready without any load, so whether an ad is shown depends on the game alone.
  [[nodiscard]] bool isLoaded(int) const override { return true; }
  void show(int) override { ++shown; }
  int shown = 0;

 private:
  int next_ = 0;
};

// The colour's last token reaches the house with a roll of 2, which ends the match here.
void finishLast(BoardMatch& m, Colour c) {
  // The turn must be this colour's before the roll. With three tokens home and the fourth at 55, a
  // 2 leaves one possible move, which is made without a press.
  m.giveTurn(c);
  for (int t = 0; t < 3; ++t) m.place(c, t, L);
  m.place(c, 3, L - 2);
  ASSERT_TRUE(m.rollAndHighlight(2));
  ASSERT_TRUE(m.waitForHandOver(5));
  // NONE shows that the match is over. The caller must have finished enough colours beforehand:
  // all but two of those playing.
  ASSERT_EQ(m.game().playerTurn, "NONE");
}

// As the rules leave a colour that finished earlier.
void finishedEarlier(BoardMatch& m, Colour c) {
  for (int t = 0; t < kTokensPerColour; ++t) m.place(c, t, L);
  m.game().colour(c).screen->setActive(true);
  // Adds to the end of the finishing order, so calls for several colours must come in the order
  // they finished.
  m.game().winnersList.push_back(colourString(c));
}

std::array<float, kColourCount> entryAlphas(BoardMatch& m) {
  // The screen object is reached through the game, not by being shown, but the alphas mean
  // something only once the screen has come up.
  const WinnerManager* w = m.game().gameCompletedScreen->behaviour<WinnerManager>();
  return {w->redWinner->alpha(), w->greenWinner->alpha(), w->blueWinner->alpha(), w->yellowWinner->alpha()};
}

TEST(MatchEnd, TwoColoursShowTheOneFinisherAfterOneAndAHalfSeconds) {
  BoardMatch m(2);
  finishLast(m, Colour::Green);
  // The time of the hand-over that ended the match, from which the 1.5 seconds run.
  const double ended = m.handOverTimes().back();
  ASSERT_TRUE(m.runUntil([&] { return m.shown("GameCompletedScreen"); }, 3));
  EXPECT_NEAR(m.now(), ended + 1.5, kEps);
  // In the order red, green, blue, yellow: 1.0 for a finisher and 0.4 for the others, including
  // the two colours that are not in this match.
  EXPECT_EQ(entryAlphas(m), (std::array<float, kColourCount>{0.4f, 1.0f, 0.4f, 0.4f}));
  EXPECT_EQ(m.object("WinnerText").text()->text(), "WINNER");
  EXPECT_EQ(m.sounds("win"), 1);
}

TEST(MatchEnd, FourColoursShowTheThreeFinishers) {
  BoardMatch m(4);
  finishedEarlier(m, Colour::Red);
  finishedEarlier(m, Colour::Blue);
  finishLast(m, Colour::Green);
  m.runFor(1.5);
  ASSERT_TRUE(m.shown("GameCompletedScreen"));
  EXPECT_EQ(entryAlphas(m), (std::array<float, kColourCount>{1.0f, 1.0f, 1.0f, 0.4f}));
  EXPECT_EQ(m.object("WinnerText").text()->text(), "WINNERS");
  // Yellow, the one left over, is never entered in the finishing order.
  EXPECT_EQ(m.game().winnersList, (std::vector<std::string>{"RED", "BLUE", "GREEN"}));
}

// The rows of the display from top to bottom, as "1st GREEN"; hidden rows are left out.
std::vector<std::string> shownRows(BoardMatch& m) {
  const WinnerManager* w = m.game().gameCompletedScreen->behaviour<WinnerManager>();
  std::vector<std::pair<float, std::string>> rows;
  // Must be listed in the order red, green, blue, yellow, since the loop looks each entry up by
  // its colour.
  const PerColour<rt::SceneObject*> entries{w->redWinner, w->greenWinner, w->blueWinner, w->yellowWinner};
  for (Colour c : kColours) {
    rt::SceneObject* entry = entries[c];
    if (!entry->activeInHierarchy()) continue;
    rows.emplace_back(entry->position().y, w->placeTexts[c]->text() + " " + std::string(colourName(c)));
  }
  // Sorts by y first, and y grows downwards here, so the top row comes first.
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> texts;
  for (auto& [y, text] : rows) texts.push_back(text);
  return texts;
}

TEST(MatchEnd, TheDisplayRanksThePlayingColoursInFinishingOrderAndTellsThePersonTheirPlace) {
  struct Case {
    int colours;
    Mode mode;
    std::vector<Colour> earlier;  // finished before the last finisher, in order
    Colour last;
    std::vector<std::string> rows;
    std::string person;
  };
  using enum Colour;
  // The colour still playing at the end takes the last place: with blue and then red finished out
  // of three, yellow is 3rd. Only matches against the computer have a line for the person, who
  // plays red.
  const std::vector<Case> cases{
      {2, Mode::Friends, {}, Green, {"1st GREEN", "2nd RED"}, ""},
      {2, Mode::Computer, {}, Red, {"1st RED", "2nd GREEN"}, "You won!"},
      {3, Mode::Computer, {Blue}, Red, {"1st BLUE", "2nd RED", "3rd YELLOW"}, "You finished 2nd"},
      {3, Mode::Friends, {Yellow}, Blue, {"1st YELLOW", "2nd BLUE", "3rd RED"}, ""},
      {4, Mode::Friends, {Yellow, Green}, Blue, {"1st YELLOW", "2nd GREEN", "3rd BLUE", "4th RED"}, ""},
      {4, Mode::Computer, {Green, Yellow}, Red, {"1st GREEN", "2nd YELLOW", "3rd RED", "4th BLUE"}, "You finished 3rd"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(modeName(k.colours, k.mode) + ", last to finish " + colourString(k.last));
    // A new match for each case, so no finishing order or shown screen carries over.
    BoardMatch m(k.colours, k.mode);
    for (const Colour c : k.earlier) finishedEarlier(m, c);
    finishLast(m, k.last);
    m.runFor(1.5);
    ASSERT_TRUE(m.shown("GameCompletedScreen"));
    EXPECT_EQ(shownRows(m), k.rows);
    EXPECT_EQ(m.object("Winner Person").text()->text(), k.person);
  }
}

TEST(MatchEnd, ColoursStillPlayingHaveNoPlaceUntilOneIsLeft) {
  const auto seats = seatsFor(4, true);
  // A 0 stands for no place yet. One finisher out of four leaves three zeros, but after three the
  // fourth place is settled as well.
  EXPECT_EQ(WinnerManager::places({}, seats), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(WinnerManager::places({"GREEN"}, seats), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(WinnerManager::places({"GREEN", "RED", "BLUE"}, seats), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(WinnerManager::personLine({"GREEN"}, seats), "") << "red has no place yet";
  // Red is not in the list, but it is the only one left of four and so comes 4th.
  EXPECT_EQ(WinnerManager::personLine({"YELLOW", "GREEN", "BLUE"}, seats), "You finished 4th");
  // A name that is not a playing colour is skipped, as the display's transparency skips it.
  EXPECT_EQ(WinnerManager::ranking({"PURPLE", "BLUE", "GREEN"}, seatsFor(2, false)),
            (std::vector<Colour>{Colour::Green, Colour::Red}));
}

TEST(MatchEnd, TheScreenTakesThePressesAndTheBackKeyStillOpensTheConfirmation) {
  BoardMatch m(2);
  finishLast(m, Colour::Red);
  m.runFor(1.5);
  ASSERT_TRUE(m.shown("GameCompletedScreen"));
  EXPECT_FALSE(m.pressDice()) << "the dice stays enabled under the screen, out of reach";
  // One step with the key down is enough to open the confirmation.
  m.holdBack(true);
  m.step();
  m.holdBack(false);
  EXPECT_TRUE(m.shown("ConfirmScreen"));
  m.press("No");
  EXPECT_FALSE(m.shown("ConfirmScreen"));
  EXPECT_TRUE(m.shown("GameCompletedScreen"));
}

TEST(MatchEnd, PlayAgainStartsAFreshMatchWithTheSameSettingsAndAsksForTheInterstitial) {
  // Declared before the match, which is given a pointer to it, so it is destroyed after the match.
  ReadyAds ads;
  BoardMatch::Options options;
  options.colours = 3;
  options.mode = Mode::Computer;
  options.ads = &ads;
  BoardMatch m(options);
  finishedEarlier(m, Colour::Blue);
  finishLast(m, Colour::Red);
  m.runFor(1.5);
  ASSERT_TRUE(m.shown("GameCompletedScreen"));
  // Taken just before the press, so that only the press on Play Again is counted.
  const int buttonSounds = m.sounds("button");

  m.press("Play Again");
  EXPECT_EQ(m.sounds("button"), buttonSounds + 1);
  EXPECT_EQ(ads.shown, 1);
  ASSERT_TRUE(m.onBoard());
  EXPECT_EQ(m.scene().name(), "Ludo");
  EXPECT_EQ(m.settings().howManyPlayers, 3);
  EXPECT_TRUE(m.settings().isAIActive);

  // Fetched after the press, so the checks below read the match now on the board.
  GameScript& g = m.game();
  EXPECT_EQ(g.playerTurn, "RED");
  EXPECT_TRUE(g.winnersList.empty());
  EXPECT_FALSE(g.gameCompletedScreen->activeInHierarchy());
  // Goes through all four colours although three play, so nothing may be left over from the old
  // match on an unused colour either.
  for (Colour c : kColours) {
    EXPECT_EQ(g.colour(c).inHouse, 0);
    EXPECT_FALSE(g.colour(c).screen->activeInHierarchy());
    for (int t = 0; t < kTokensPerColour; ++t) {
      EXPECT_EQ(g.token(c, t).steps, 0);
      EXPECT_EQ(m.record(c, t), "none");
      EXPECT_TRUE(g.token(c, t).button->componentOn());
    }
  }
  // The new match must also accept a roll, not just look fresh.
  EXPECT_TRUE(m.pressDice());
}

TEST(MatchEnd, MenuGoesBackToTheMainMenu) {
  ReadyAds ads;
  BoardMatch::Options options;
  options.colours = 2;
  options.ads = &ads;
  BoardMatch m(options);
  finishLast(m, Colour::Red);
  m.runFor(1.5);
  m.press("Menu");
  EXPECT_EQ(m.scene().name(), "Main Menu");
  // An interstitial was ready, yet leaving for the menu does not show it, unlike playing again.
  EXPECT_EQ(ads.shown, 0);
  EXPECT_EQ(m.sounds("button"), 1);
  // The menu's own sound manager has taken over the shared sources.
  m.press("Quit Button");
  // One sound for the Menu button and one for this press in the new scene: the count carries on
  // across the change of scene.
  EXPECT_EQ(m.sounds("button"), 2);
}

}  // namespace
}  // namespace ludo::board_test
