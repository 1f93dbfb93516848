// An interrupted match comes back: every hand-over keeps it in the data folder, the menu of the
// next launch offers CONTINUE, and the board opens where the match was left; what cannot be
// continued is kept aside and never offered. The line under CONTINUE names the kept match.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "match/game_script.h"
#include "match/match_save.h"
#include "menu/continue_line.h"
#include "scenes/game_scenes.h"
#include "support/menu_fixture.h"

namespace ludo {
namespace {

class Continue : public menu_test::MenuFixture {
 protected:
  [[nodiscard]] std::filesystem::path saveFile() const { return dataDir / std::string(MatchSave::kFileName); }
  [[nodiscard]] std::optional<std::string> saved() const {
    std::ifstream in(saveFile(), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void writeSave(std::string_view bytes) const {
    std::filesystem::create_directories(dataDir);
    std::ofstream(saveFile(), std::ios::binary | std::ios::trunc) << bytes;
  }
  GameScript& board() {
    auto* g = game().scene().findBehaviour<GameScript>();
    if (!g) throw std::runtime_error("not on the board");
    return *g;
  }
  // From the menu into a 4-colour match against the computer, and on until the computer has
  // the dice after red's first turn.
  MatchRecord playUntilTheComputersTurn() {
    launch();
    press("VS Computer Button");
    press("Computer 4 Players Button");
    game().step();  // the board loads at the end of that frame
    // Red rolls by hand until the dice goes on to blue.
    EXPECT_TRUE(game().runUntil(
        [&] {
          if (board().playerTurn == "RED" && board().DiceRollButton->interactable())
            game().press(*board().DiceRollButton->owner());
          if (board().playerTurn == "RED" && board().offerStands())
            for (int t = 0; t < kTokensPerColour; ++t)
              if (board().offered()[static_cast<std::size_t>(t)]) game().press(*board().token(Colour::Red, t).player);
          return board().lastRolledPlayer == "BLUE";
        },
        120));
    return board().record();
  }
  int logLines(std::string_view starting) {
    int n = 0;
    for (const std::string& line : game().log().lines()) n += line.rfind(starting, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST(ContinueLine, SaysWhoPlaysTheKeptMatchAndWhoseRollIsNext) {
  constexpr Seat P = Seat::Person, C = Seat::Computer, N = Seat::None;
  struct Case {
    Seats seats;
    const char* turn;
    std::string line;
  };
  const std::vector<Case> cases{
      // The two modes, as they always read.
      {{P, P, N, N}, "GREEN", "2 colours with friends · GREEN to roll"},
      {{P, N, P, P}, "RED", "3 colours with friends · RED to roll"},
      {{P, P, P, P}, "YELLOW", "4 colours with friends · YELLOW to roll"},
      {{P, C, N, N}, "RED", "2 colours against the computer · RED to roll"},
      {{P, N, C, C}, "BLUE", "3 colours against the computer · BLUE to roll"},
      {{P, C, C, C}, "BLUE", "4 colours against the computer · BLUE to roll"},
      // Any other seats, counted: one person who is not red is no longer "against the computer".
      {{C, P, N, N}, "GREEN", "1 person and 1 computer · GREEN to roll"},
      {{C, N, P, C}, "YELLOW", "1 person and 2 computers · YELLOW to roll"},
      {{P, N, P, C}, "RED", "2 people and 1 computer · RED to roll"},
      {{C, C, P, C}, "BLUE", "1 person and 3 computers · BLUE to roll"},
      {{P, C, C, P}, "BLUE", "2 people and 2 computers · BLUE to roll"},
      {{P, P, C, P}, "GREEN", "3 people and 1 computer · GREEN to roll"},
  };
  rt::HeadlessRuntime h(rt::SceneRegistry{});
  for (const Case& c : cases) EXPECT_EQ(continueLine(h.runtime(), c.seats, c.turn), c.line) << seatsText(c.seats);
}

TEST_F(Continue, WithoutASavedMatchTheMenuOffersNone) {
  launch();
  EXPECT_FALSE(shown("Continue Button"));
  EXPECT_TRUE(shown("Title Picture"));
}

TEST_F(Continue, AHandOverKeepsTheMatchAndTheNextLaunchGoesOnFromIt) {
  const MatchRecord before = playUntilTheComputersTurn();
  const auto text = saved();
  ASSERT_TRUE(text) << "no save after the hand-over";
  EXPECT_EQ(*text, before.text());

  launch();  // the game was closed and is opened again
  ASSERT_TRUE(shown("Continue Button"));
  EXPECT_FALSE(shown("Title Picture"));
  EXPECT_EQ(object("Continue Line").text()->text(), "4 colours against the computer · BLUE to roll");
  press("Continue Button");  // the board starts at the end of the press's frame
  GameScript& g = board();
  EXPECT_EQ(g.record().text(), before.text()) << "the board opens as the match was saved";
  EXPECT_EQ(g.playerTurn, "BLUE");
  EXPECT_TRUE(g.aiRolling) << "the computer rolls for blue";
  EXPECT_FALSE(g.DiceRollButton->interactable());
  // After its usual wait the computer rolls the roll the saved generator holds.
  rt::Generator dice = *rt::Generator::fromState(before.dice);
  const int expected = dice.range(1, 7);
  ASSERT_TRUE(game().runUntil([&] { return g.selectDiceNumAnimation != 0; }, 2));
  EXPECT_EQ(g.selectDiceNumAnimation, expected);
}

TEST_F(Continue, LeavingTheBoardKeepsTheMatchAndANewOneReplacesItWhenFirstSaved) {
  (void)playUntilTheComputersTurn();
  const auto first = saved();
  // EXIT, YES: back to the menu, which offers the match again.
  press("Exit");
  press("Yes");
  game().step();
  ASSERT_TRUE(shown("Continue Button"));
  EXPECT_EQ(saved(), first);
  // A new match leaves the old save in place until it is saved itself.
  press("VS Friends Button");
  press("Friends 2 Players Button");
  game().step();
  EXPECT_EQ(saved(), first);
  ASSERT_TRUE(game().runUntil(
      [&] {
        if (board().DiceRollButton->interactable()) game().press(*board().DiceRollButton->owner());
        return board().lastRolledPlayer != "none";
      },
      60));
  const auto second = saved();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_NE(second->find("players=2"), std::string::npos);
}

TEST_F(Continue, ASaveThatCannotBeContinuedIsKeptAsideAndNotOffered) {
  const std::string good = playUntilTheComputersTurn().text();
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string tokenPastItsPath = [&] {
    std::string s = good;
    const auto at = s.find("red.steps=");
    s.replace(at, s.find('\n', at) - at, "red.steps=58 0 0 0");
    return s;
  }();
  for (const Case& c : {Case{"empty", ""}, Case{"cut short", good.substr(0, good.size() / 2)},
                        Case{"another version", "ludo-match=2" + good.substr(good.find('\n'))},
                        Case{"too large", good + std::string(8000, 'x')},
                        Case{"an impossible match", tokenPastItsPath}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dataDir);
    writeSave(c.bytes);
    launch();
    EXPECT_FALSE(shown("Continue Button"));
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "match.txt.broken")) << "the damaged save is kept";
    EXPECT_EQ(logLines("The saved match match.txt cannot be continued"), 1);
    // The next damaged one is kept beside it, never over it.
    writeSave(c.bytes);
    reopenMenu();
    EXPECT_TRUE(std::filesystem::exists(dataDir / "match.txt.broken-2"));
  }
}

TEST_F(Continue, AFinishedMatchLeavesNothingToContinue) {
  (void)playUntilTheComputersTurn();
  ASSERT_TRUE(saved());
  // Every colour but yellow one step from home, blue to move its last token in.
  GameScript& g = board();
  for (Colour c : {Colour::Red, Colour::Green, Colour::Blue})
    for (int t = 0; t < kTokensPerColour; ++t) {
      g.token(c, t).steps = MatchRecord::kPathLength;
      g.colour(c).inHouse = kTokensPerColour;
    }
  g.playerTurn = "BLUE";
  g.InitializeDice();
  EXPECT_EQ(g.playerTurn, "NONE");
  EXPECT_FALSE(saved());
  launch();
  EXPECT_FALSE(shown("Continue Button"));
}

}  // namespace
}  // namespace ludo
