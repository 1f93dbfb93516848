// The board as a match of 2, 3 or 4 colours starts: what is shown, where the tokens and the dice
// stand, and the board data the rules read (squares, paths, bindings).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "match/board_tables.h"
#include "match/player_script.h"
#include "scenes/board_layout.h"
#include "scenes/pictures.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

// Each BoardData or SetUp test that needs a board builds its own BoardMatch and compares what the
// game script and scene objects report with the layout's squares and the colour tables, so no
// state passes between tests. The parameterised suite runs each colour count in both modes, while
// the BoardData tests use the four-colour board, where every colour plays. Positions are compared
// in x and y only, to within 0.01, so a difference in depth goes unnoticed.
bool near(rt::Vec3 a, rt::Vec3 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

struct SetUpCase {
  int colours;
  PerColour<bool> plays;
};

class SetUp : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(SetUp, ShowsThePlayingColoursAndGivesRedTheFirstRoll) {
  const SetUpCase& k = GetParam();
  for (Mode mode : {Mode::Friends, Mode::Computer}) {
    SCOPED_TRACE(modeName(k.colours, mode));
    // A new match for each mode, because the press that ends the loop body changes the state
    // checked here.
    BoardMatch m(k.colours, mode);
    GameScript& g = m.game();
    const BoardLayout& layout = boardLayout();

    EXPECT_EQ(g.playerTurn, "RED");
    EXPECT_EQ(g.lastRolledPlayer, "none");
    EXPECT_FALSE(g.aiRolling);
    EXPECT_TRUE(g.winnersList.empty());
    // Goes through all four colours, not just the playing ones: a colour that sits out still has
    // its slot, with dice and tokens hidden.
    for (Colour c : kColours) {
      SCOPED_TRACE(colourString(c));
      const ColourSlot& slot = g.colour(c);
      EXPECT_EQ(slot.dice->activeInHierarchy(), k.plays[c]);
      EXPECT_EQ(slot.frame->activeInHierarchy(), c == Colour::Red);
      EXPECT_FALSE(slot.screen->activeInHierarchy());
      EXPECT_EQ(slot.inHouse, 0);
      for (int t = 0; t < kTokensPerColour; ++t) {
        // The token's recorded start is checked against the layout, then its scene object against
        // that start, which ties the object to the yard spot too.
        const TokenSlot& token = slot.tokens[static_cast<std::size_t>(t)];
        EXPECT_EQ(token.player->activeInHierarchy(), k.plays[c]);
        EXPECT_FALSE(token.border->activeInHierarchy());
        EXPECT_EQ(token.steps, 0);
        EXPECT_EQ(m.record(c, t), "none");
        // The recorded start is the token's yard spot, which is a square of its own.
        const BoardSquare& spot =
            layout.squares[static_cast<std::size_t>(layout.yardSpots[c][static_cast<std::size_t>(t)])];
        EXPECT_TRUE(near(token.pos, {spot.area.centre.x, spot.area.centre.y, 0}));
        EXPECT_TRUE(near(token.player->position(), token.pos));
      }
    }
    // Red rolls first, by hand, from its own dice position, in every mode.
    EXPECT_TRUE(near(g.diceRoll->position(), g.colour(Colour::Red).diceRollPos->position()));
    EXPECT_TRUE(g.DiceRollButton->interactable());
    EXPECT_TRUE(g.RollImageObjectRef->activeInHierarchy());
    EXPECT_EQ(g.RollImageObjectRef->image()->picture(), pictures::kRollPromptHuman);
    EXPECT_FALSE(g.DiceImageObjRef->activeInHierarchy());
    EXPECT_FALSE(g.confirmScreen->activeInHierarchy());
    EXPECT_FALSE(g.gameCompletedScreen->activeInHierarchy());
    EXPECT_FALSE(g.exitOpen);
    EXPECT_EQ(m.runtime().targetFrameRate(), 30);
    EXPECT_EQ(m.runtime().vSyncCount(), 1);

    // Comes last, since the roll it starts would upset the opening state read above.
    EXPECT_TRUE(m.pressDice()) << "red's first roll is a press on the dice";
  }
}

// The flags run red, green, blue, yellow: two colours are red and green, and three leave green
// out.
INSTANTIATE_TEST_SUITE_P(Colours, SetUp,
                         ::testing::Values(SetUpCase{2, {true, true, false, false}},
                                           SetUpCase{3, {true, false, true, true}},
                                           SetUpCase{4, {true, true, true, true}}),
                         [](const auto& tested) { return std::to_string(tested.param.colours) + "Colours"; });

TEST(BoardData, PathsAreTheLayoutsSquaresWithTheirNamesAndTag) {
  BoardMatch m(4);
  GameScript& g = m.game();
  const BoardLayout& layout = boardLayout();
  for (Colour c : kColours) {
    SCOPED_TRACE(colourString(c));
    const auto& blocks = g.colour(c).movementBlocks;
    // Must stop the test on a mismatch, because the loop below uses the same index into the
    // layout's path and a longer list would read past its end.
    ASSERT_EQ(blocks.size(), static_cast<std::size_t>(BoardLayout::pathLength));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const BoardSquare& square = layout.squares[static_cast<std::size_t>(layout.paths[c][i])];
      EXPECT_EQ(blocks[i]->name(), square.name) << "path square " << i;
      EXPECT_EQ(blocks[i]->tag(), "blocks");
      EXPECT_TRUE(near(blocks[i]->position(), {square.area.centre.x, square.area.centre.y, 0})) << "path square " << i;
      ASSERT_NE(blocks[i]->contactArea(), nullptr);
    }
    EXPECT_EQ(blocks.front()->name(), "Star");
    EXPECT_EQ(blocks.back()->name(), std::string(colourFacts(c).word) + " House");
  }
}

TEST(BoardData, SquaresTokensOfTwoColoursCanShareHaveUniqueNamesExceptStar) {
  BoardMatch m(4);
  std::map<std::string, int> count;
  int gates = 0;
  // Walks the whole scene rather than the paths, so yard spots and gates, which lie on no path,
  // are counted as well.
  m.scene().forEach([&](rt::SceneObject& o) {
    if (o.tag() != "blocks") return;
    ++count[o.name()];
    if (o.name() == "Safe House") {
      ++gates;
      EXPECT_EQ(o.contactArea()->shape().kind, rt::ContactShape::Kind::Rect);
    }
  });
  EXPECT_EQ(count["Star"], 8);
  EXPECT_EQ(gates, 4);
  // With every other name seen once, the map's size less its Star and Safe House entries is the
  // number of remaining squares. Two squares sharing a name would add one entry instead of two,
  // leaving the sum below one short.
  for (const auto& [name, n] : count) {
    if (name != "Star" && name != "Safe House") {
      EXPECT_EQ(n, 1) << name;
    }
  }
  // Ring, home columns, houses and yard spots, each one an object of the scene.
  EXPECT_EQ(static_cast<std::size_t>(8 + 4 + (count.size() - 2)), boardLayout().squares.size());

  // A gate is no square a token rests on.
  for (Colour c : kColours) {
    for (rt::SceneObject* block : m.game().colour(c).movementBlocks) {
      EXPECT_NE(block->name(), "Safe House");
    }
  }
}

TEST(BoardData, AColourIsNamedOnlyByItsExactName) {
  // NONE and none are values the turn and last-roller fields really hold, so neither may pass for
  // a colour. The rest are near misses in case, length or a single letter, which a comparison of
  // only the first letter or the length would let through.
  const std::pair<std::string_view, std::optional<Colour>> cases[] = {
      {"RED", Colour::Red},
      {"GREEN", Colour::Green},
      {"BLUE", Colour::Blue},
      {"YELLOW", Colour::Yellow},
      {"NONE", std::nullopt},
      {"none", {}},
      {"red", {}},
      {"", {}},
      {"R", {}},
      {"REDS", {}},
      {"GRXEN", {}},
      {"GREEX", {}},
      {"XLUE", {}},
      {"YELXOW", {}},
      {"YELLOWS", {}},
      {"PURPLE", {}},
  };
  for (const auto& [name, colour] : cases) EXPECT_EQ(colourNamed(name), colour) << name;
}

TEST(BoardData, EveryTokenIsBoundToItsOwnHandlerThroughItsHighlight) {
  BoardMatch m(4);
  GameScript& g = m.game();
  std::set<const rt::SceneObject*> tokens;
  for (Colour c : kColours)
    for (int t = 0; t < kTokensPerColour; ++t) {
      const TokenSlot& slot = g.token(c, t);
      EXPECT_EQ(slot.player->name(),
                std::string(colourFacts(c).word) + "Player" + std::string(kNumerals[static_cast<std::size_t>(t)]));
      EXPECT_EQ(slot.player->tag(), "otherPlayer");
      // A press goes from the token's button to its border, a child of the token, so a hidden
      // border leaves the press without effect.
      EXPECT_EQ(slot.button, slot.player->button());
      EXPECT_EQ(slot.button->pressThrough(), slot.border);
      EXPECT_EQ(slot.border->parent(), slot.player);
      tokens.insert(slot.player);
    }
  // The set holds object addresses, so 4 colours times 4 tokens give 16 only if no two slots share
  // an object.
  EXPECT_EQ(tokens.size(), 16u);

  // Show one border by hand: the press reaches that token's handler, and only that one.
  m.place(Colour::Red, 0, 10);
  // With two tokens on the track the 3 fits either, so the match does not move one by itself
  // before the press.
  m.place(Colour::Red, 2, 20);
  m.rollNext(3);
  ASSERT_TRUE(m.pressDice());
  g.token(Colour::Red, 2).border->setActive(true);
  EXPECT_FALSE(m.pressToken(Colour::Red, 0)) << "no border shown";
  EXPECT_TRUE(m.pressToken(Colour::Red, 2));
  // 20 plus the roll of 3; the other token stays at 10, so its refused press left nothing behind.
  EXPECT_EQ(m.steps(Colour::Red, 2), 23);
  EXPECT_EQ(m.steps(Colour::Red, 0), 10);
}

}  // namespace
}  // namespace ludo::board_test
