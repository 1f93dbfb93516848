// The seats screen: colour counts, each colour's seat, the last person kept, the level row, the
// start writing the match settings, and the seats remembered for the next launch.
#include <gtest/gtest.h>

#include <string>

#include "menu/main_menu_script.h"
#include "scenes/game_scenes.h"
#include "support/menu_fixture.h"

namespace ludo::menu_test {
namespace {

// Short names so that a whole row of seats reads at a glance. The first three places are red,
// green and blue, as the button tests below show, and None marks a colour that does not play.
constexpr Seat P = Seat::Person, C = Seat::Computer, N = Seat::None;

class SeatsScreen : public MenuFixture {
 protected:
  // Taps at the middle of the named object, as a finger would.
  void tap(const char* name) {
    game().pressAt(object(name).position());
    game().step();
  }
  // The text shown on the object, which must be one that has text.
  std::string label(const char* name) { return object(name).text()->text(); }
};

// The seats panel shares the level buttons with the computer panel, so they must be hidden before
// it opens and shown with it. The back key must close it and bring the quit button back, as with
// the other panels.
TEST_F(SeatsScreen, OpensWithTheLevelRowAndGoesBack) {
  launch();
  EXPECT_FALSE(shown("Seats Panel"));
  EXPECT_FALSE(shown("Easy Button"));
  tap("Seats Button");
  EXPECT_TRUE(shown("Seats Panel"));
  EXPECT_TRUE(shown("Easy Button")) << "the computer's seats play at the level chosen here";
  EXPECT_FALSE(shown("Quit Button"));
  EXPECT_TRUE(menu().vsFriendsvsAISelected);
  game().holdBack(true);
  game().step();
  game().holdBack(false);
  EXPECT_FALSE(shown("Seats Panel"));
  EXPECT_TRUE(shown("Quit Button"));
}

// One run of choices, each starting from the seats the last one left, so the order of the steps
// matters.
TEST_F(SeatsScreen, ChoosesColoursAndSeatsAndKeepsOnePerson) {
  launch();
  tap("Seats Button");
  EXPECT_EQ(menu().chosenSeats(), (Seats{P, C, C, C})) << "red against three computers at first";
  EXPECT_EQ(label("Red Seat Button"), "RED · PERSON");
  EXPECT_EQ(label("Green Seat Button"), "GREEN · COMPUTER");

  tap("Seats 3 Colours Button");
  // Three colours leave out green, the second place, and not the last one.
  EXPECT_EQ(menu().chosenSeats(), (Seats{P, N, C, C}));
  EXPECT_FALSE(shown("Green Seat Button")) << "green does not play with three colours";
  // The ring marks the chosen count by standing at the same x as its button.
  EXPECT_EQ(object("Seats Count Ring").localPosition().x, object("Seats 3 Colours Button").localPosition().x);

  tap("Blue Seat Button");
  EXPECT_EQ(menu().chosenSeats(), (Seats{P, N, P, C}));
  // Red can become a computer because blue is a person by now. The next tap would leave no person,
  // so blue stays and the note says why.
  tap("Red Seat Button");
  tap("Blue Seat Button");
  EXPECT_EQ(menu().chosenSeats(), (Seats{C, N, P, C})) << "the last person's seat stays";
  EXPECT_EQ(label("Seats Note"), "One colour at least is a person's");

  tap("Seats 4 Colours Button");
  EXPECT_EQ(menu().chosenSeats(), (Seats{C, C, P, C})) << "the colours that stay keep their seats";
  // Two colours keep red and green, both computers at this point, and blue, the only person, drops
  // out. A match needs a person, so red is turned back into one.
  tap("Seats 2 Colours Button");
  EXPECT_EQ(menu().chosenSeats(), (Seats{P, C, N, N})) << "with no person left, red is one";
}

TEST_F(SeatsScreen, StartWritesTheMatchAndTheNextLaunchShowsTheSameSeats) {
  launch();
  tap("Seats Button");
  tap("Hard Button");
  tap("Green Seat Button");
  tap("Seats Start Button");
  EXPECT_EQ(game().scene().name(), kBoardScene);
  // From the first seats, one tap made green a person: two people and two computers, hence four
  // players, of whom two are the computer's.
  EXPECT_EQ(settings().seats, (Seats{P, P, C, C}));
  EXPECT_EQ(settings().howManyPlayers, 4);
  EXPECT_TRUE(settings().isAIActive);
  EXPECT_EQ(settings().howManyAIPlayers, 2);
  EXPECT_EQ(settings().AILevel, 10);

  // The data folder is not cleared in between, so this launch has to take the seats and the level
  // from the file.
  launch();
  EXPECT_EQ(menu().chosenSeats(), (Seats{P, P, C, C}));
  EXPECT_EQ(settings().AILevel, 10);
  // Searched for and not compared whole, since the file holds the level as well.
  EXPECT_NE(storedFile()->find("Seats=person,person,computer,computer"), std::string::npos);
}

TEST_F(SeatsScreen, StoredSeatsThatLayOutNoMatchAreIgnored) {
  // Each is refused for its own reason: no person among the seats, three entries where there must
  // be four, and a capital letter in a name that is matched exactly. All lead back to red against
  // three computers.
  for (const char* stored : {"Seats=computer,computer,-,-\n", "Seats=person,-,person\n", "Seats=Person,computer,-,-\n"}) {
    SCOPED_TRACE(stored);
    writeStoredFile(stored);
    launch();
    EXPECT_EQ(menu().chosenSeats(), (Seats{P, C, C, C}));
  }
}

}  // namespace
}  // namespace ludo::menu_test
