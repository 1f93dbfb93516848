// What a player reads and presses, measured from the scenes: every text against what is drawn
// behind it, and every button's size and its room from the others, on each screen of the menu
// and of the board.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenes/game_artist.h"
#include "support/board_fixture.h"
#include "support/look_audit.h"
#include "support/menu_fixture.h"

namespace ludo {
namespace {

using look_test::buttonProblems;
using look_test::contrastProblems;

// The two numbers go unused: whatever they are, a picture answers with the single colour
// GameArtist gives as its face.
std::optional<rt::Color> pictureGround(rt::Picture picture, float, float) { return GameArtist::face(picture); }

// Each problem is a failure of its own and none stops the test, so one run lists all that was
// found on a screen.
void expectReadableAndPressable(const rt::Scene& scene) {
  for (const std::string& p : contrastProblems(scene, pictureGround)) ADD_FAILURE() << p;
  for (const std::string& p : buttonProblems(scene)) ADD_FAILURE() << p;
}

class MenuLooks : public menu_test::MenuFixture {};

TEST_F(MenuLooks, EveryScreenReadsAndEveryButtonFitsAThumb) {
  struct Case {
    const char* opener;  // pressed first; empty for the mode choice
    const char* level;   // pressed then; empty for none
  };
  for (const Case& c : std::vector<Case>{{"", ""},
                                         {"VS Friends Button", ""},
                                         {"VS Computer Button", "Easy Button"},
                                         {"VS Computer Button", "Medium Button"},
                                         {"VS Computer Button", "Hard Button"},
                                         {"Seats Button", "Seats 3 Colours Button"},
                                         {"Record Button", ""},
                                         {"Record Button", "Reset Button"}}) {
    SCOPED_TRACE(std::string(c.opener) + " " + c.level);
    launch();
    if (*c.opener) press(c.opener);
    // The level's button is on the screen that the opener brings up, so the order of the two
    // presses matters.
    if (*c.level) press(c.level);
    expectReadableAndPressable(game().scene());
  }
}

TEST_F(MenuLooks, EveryPageOfTheRulesReadsAndEveryButtonFitsAThumb) {
  launch();
  press("Rules Button");
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(shown("Rules Page " + std::to_string(page)));
    expectReadableAndPressable(game().scene());
    // Six pages need five presses; the last page is measured and the loop ends there.
    if (page < 6) press("Next Button");
  }
}

using board_test::BoardMatch;
using board_test::Mode;

TEST(BoardLooks, EveryScreenReadsAndEveryButtonFitsAThumb) {
  struct Case {
    const char* name;
    int colours;
    Mode mode;
    std::function<void(BoardMatch&)> setUp;
  };
  auto openExit = [](BoardMatch& m) {
    m.holdBack(true);
    m.step();
    m.holdBack(false);
  };
  // Sets by hand what this screen needs, red's finished yard and its entry in winnersList, without
  // playing a move. It runs no step itself.
  auto finishRed = [](BoardMatch& m) {
    m.game().colour(Colour::Red).screen->setActive(true);
    m.game().winnersList.push_back("RED");
  };
  auto endMatch = [=](BoardMatch& m) {
    finishRed(m);
    m.game().winnersList.push_back("GREEN");
    m.game().playerTurn = "NONE";
    m.game().startRoutine(m.game().GameCompletedRoutine());
    // A failed ASSERT in this lambda returns from the lambda alone, and the loop still measures
    // whatever the board then shows. The first failure reported is the one to look at.
    ASSERT_TRUE(m.runUntil([&] { return m.shown("GameCompletedScreen"); }, 3));
  };
  const std::vector<Case> cases{
      {"four friends at the start", 4, Mode::Friends, [](BoardMatch&) {}},
      {"two against the computer, its roll", 2, Mode::Computer, [](BoardMatch& m) { m.giveTurn(Colour::Green); }},
      {"three friends, red finished", 3, Mode::Friends, finishRed},
      {"a roll with no move", 2, Mode::Computer, [](BoardMatch& m) { ASSERT_TRUE(m.rollAndHighlight(3)); }},
      {"green finished first, its place on its card", 4, Mode::Friends,
       [](BoardMatch& m) {
         m.giveTurn(Colour::Green);
         // Three tokens stand at 57 steps and the last at 55, so the roll of 2 brings it to 55 + 2
         // = 57 beside the others, and green has finished.
         for (int t = 0; t < 3; ++t) m.place(Colour::Green, t, 57);
         m.place(Colour::Green, 3, 55);
         ASSERT_TRUE(m.rollAndHighlight(2));
         ASSERT_TRUE(m.waitForHandOver(5));
       }},
      {"the exit confirmation", 4, Mode::Friends, openExit},
      {"the match-end screen", 4, Mode::Friends, endMatch},
      {"the exit confirmation over the match-end screen", 4, Mode::Friends,
       [=](BoardMatch& m) {
         // The match has to end before the back key is held, since the question is to be measured
         // lying over the match-end screen.
         endMatch(m);
         openExit(m);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardMatch m(c.colours, c.mode);
    c.setUp(m);
    // Some set-ups, such as finishRed, change the scene without running a step, so one runs here
    // before anything is measured.
    m.step();
    expectReadableAndPressable(m.scene());
  }
}

}  // namespace
}  // namespace ludo
