// The computer player: its waits from the hand-over to the roll, the highlighting and the press,
// and its choice on a six by level, counted over many turns with a fixed seed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "runtime/random.h"
#include "scenes/keyboard_control.h"
#include "scenes/pictures.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

constexpr int L = 57;
constexpr double kEps = 1e-6;

TEST(ComputerTurn, RollsAfterHalfASecondLooksASecondLaterAndPressesHalfASecondAfterThat) {
  BoardMatch m(2, Mode::Computer);
  m.giveTurn(Colour::Red);
  m.place(Colour::Red, 0, 10);
  m.place(Colour::Green, 0, 20);
  ASSERT_TRUE(m.rollAndHighlight(3));
  ASSERT_TRUE(m.waitForHandOver(5));
  const double handedOver = m.handOverTimes().back();
  GameScript& g = m.game();
  ASSERT_EQ(g.playerTurn, "GREEN");
  EXPECT_TRUE(g.aiRolling);
  EXPECT_FALSE(g.DiceRollButton->interactable());
  EXPECT_EQ(g.RollImageObjectRef->image()->picture(), pictures::kRollPromptComputer);
  EXPECT_FALSE(m.pressDice()) << "a person cannot roll for the computer";

  m.rollNext(2);
  ASSERT_TRUE(m.runUntil([&] { return m.sounds("player") == 2; }, 5));
  EXPECT_NEAR(m.soundTimes("dice").back(), handedOver + 0.5, kEps);
  EXPECT_NEAR(m.lineTimes("Game Start").back(), handedOver + 1.5, kEps);
  EXPECT_NEAR(m.soundTimes("player").back(), handedOver + 2.0, kEps);
  EXPECT_EQ(m.steps(Colour::Green, 0), 22);

  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(g.playerTurn, "RED");
  EXPECT_FALSE(g.aiRolling);
  EXPECT_TRUE(g.DiceRollButton->interactable());
  EXPECT_EQ(g.RollImageObjectRef->image()->picture(), pictures::kRollPromptHuman);
}

TEST(ComputerTurn, EveryComputerColourOfAFourColourMatchRollsByItself) {
  BoardMatch m(4, Mode::Computer);
  m.giveTurn(Colour::Blue);
  // Nothing to move: blue, green and yellow each roll and pass in turn, back to red.
  for (Colour c : {Colour::Blue, Colour::Green, Colour::Yellow}) {
    ASSERT_EQ(m.game().playerTurn, colourString(c));
    EXPECT_TRUE(m.game().aiRolling);
    m.rollNext(3);
    ASSERT_TRUE(m.waitForHandOver(3));
  }
  EXPECT_EQ(m.game().playerTurn, "RED");
  EXPECT_FALSE(m.game().aiRolling);
  EXPECT_EQ(m.sounds("dice"), 3);
}

// The computer chooses among several movable tokens by itself, half a second after it has
// highlighted them. A person's press reaches only the colours a person moves: a tap or a key on
// one of those highlighted tokens in that half second moves nothing and plays nothing, and the
// computer's own choice still goes ahead.
enum class Press { None, Tap, Key };

class ComputerChoosesAlone : public ::testing::TestWithParam<Press> {};

TEST_P(ComputerChoosesAlone, WhateverAPersonPressesOnItsTokens) {
  KeyboardControl keys;
  BoardMatch m(4, Mode::Computer);
  keys.attach(m.runtime());
  m.giveTurn(Colour::Green);
  m.place(Colour::Green, 0, 10);
  m.place(Colour::Green, 1, 30);
  m.rollNext(4);
  ASSERT_TRUE(m.waitForOffer(2));
  ASSERT_TRUE(m.bordered(Colour::Green, 0));
  ASSERT_TRUE(m.bordered(Colour::Green, 1));
  const double offered = m.now();

  rt::SceneObject& token = *m.token(Colour::Green, 1).player;
  if (GetParam() == Press::Tap) m.headless().pressAt(token.position());
  if (GetParam() == Press::Key) {
    EXPECT_FALSE(keys.key(KeyboardControl::Key::Token2)) << "the key stands for no press";
  }
  m.step();
  EXPECT_EQ(m.sounds("player"), 0);
  EXPECT_EQ(m.steps(Colour::Green, 0), 10);
  EXPECT_EQ(m.steps(Colour::Green, 1), 30);

  ASSERT_TRUE(m.waitForHandOver(5));
  EXPECT_EQ(m.sounds("player"), 1);
  EXPECT_NEAR(m.soundTimes("player").back(), offered + 0.5, kEps);
  EXPECT_EQ(m.steps(Colour::Green, 0) + m.steps(Colour::Green, 1), 44) << "one of them moved by the roll";
  EXPECT_EQ(m.game().playerTurn, "YELLOW");
}

std::string pressName(const ::testing::TestParamInfo<Press>& tested) {
  constexpr std::array<const char*, 3> kNames{"NoPress", "Tap", "Key"};
  return kNames[static_cast<std::size_t>(tested.param)];
}

INSTANTIATE_TEST_SUITE_P(Presses, ComputerChoosesAlone, ::testing::Values(Press::None, Press::Tap, Press::Key),
                         pressName);

struct LevelCase {
  const char* name;
  int aiLevel;
  int trials;
  int leastFromYard;  // out of `trials`, with the seed below
  int mostFromYard;
  int drawBound;  // a token leaves the yard when the draw from [0, drawBound) is 0
};

class ComputerLevel : public ::testing::TestWithParam<LevelCase> {};

// Green rolls a six with token I on the board and three in the yard, turn after turn.
TEST_P(ComputerLevel, SetsHowOftenASixBringsATokenOutOfTheYard) {
  const LevelCase& k = GetParam();
  BoardMatch m(BoardMatch::Options{2, Mode::Computer, k.aiLevel, 7, true});
  int fromYard = 0;
  m.giveTurn(Colour::Green);
  for (int trial = 0; trial < k.trials; ++trial) {
    for (int t = 0; t < kTokensPerColour; ++t) m.place(Colour::Green, t, t == 0 ? 20 : 0);
    m.rollNext(6);
    ASSERT_TRUE(m.waitForHandOver(10)) << "trial " << trial;
    const bool movedOnBoard = m.steps(Colour::Green, 0) == 26;
    int left = 0;
    for (int t = 1; t < kTokensPerColour; ++t) left += m.steps(Colour::Green, t) == 1 ? 1 : 0;
    ASSERT_EQ(left + (movedOnBoard ? 1 : 0), 1) << "exactly one token moves, trial " << trial;
    fromYard += left;
    // A six keeps the dice with green, and the computer rolls again.
    ASSERT_EQ(m.game().playerTurn, "GREEN");
  }
  EXPECT_GE(fromYard, k.leastFromYard);
  EXPECT_LE(fromYard, k.mostFromYard);
}

// Easy leaves the yard 1 time in 10, medium 1 in 6, hard always; bounds are over 3 standard
// deviations wide.
// A generator whose next number is `x`: it undoes the scrambling of the state's second word.
rt::Generator generatorDrawingFirst(std::uint64_t x) {
  auto inverse = [](std::uint64_t odd) {
    std::uint64_t inv = odd;
    for (int i = 0; i < 5; ++i) inv *= 2 - odd * inv;
    return inv;
  };
  const std::uint64_t scrambled = x * inverse(9);
  const std::uint64_t word = ((scrambled >> 7) | (scrambled << 57)) * inverse(5);
  auto g = rt::Generator::fromState({1, word, 1, 1});
  rt::Generator probe = *g;
  EXPECT_EQ(probe.next(), x);
  return *g;
}

// The choice's draw, set to each number from 0 to the bound in turn: only 0 and the bound itself
// bring a token out, so the draw is from [0, bound) and from nothing wider or narrower.
TEST_P(ComputerLevel, DrawsItsChoiceFromExactlyTheLevelsRange) {
  const LevelCase& k = GetParam();
  BoardMatch m(BoardMatch::Options{2, Mode::Computer, k.aiLevel, 7, true});
  m.giveTurn(Colour::Green);
  for (int x = 0; x <= k.drawBound; ++x) {
    SCOPED_TRACE("draw " + std::to_string(x));
    for (int t = 0; t < kTokensPerColour; ++t) m.place(Colour::Green, t, t == 0 ? 20 : 0);
    m.rollNext(6);
    ASSERT_TRUE(m.waitForOffer(5));
    // The computer draws half a second after the offer.
    m.runtime().shared() = generatorDrawingFirst(static_cast<std::uint64_t>(x));
    ASSERT_TRUE(m.waitForHandOver(10));
    EXPECT_EQ(m.steps(Colour::Green, 0) == 20, x % k.drawBound == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ComputerLevel,
                         ::testing::Values(LevelCase{"Easy", 1, 300, 14, 46, 10},
                                           LevelCase{"Medium", 5, 300, 30, 70, 6},
                                           LevelCase{"Hard", 10, 60, 60, 60, 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(ComputerChoice, OnASixWithEveryTokenInTheYardBringsOutAnyOfTheFour) {
  BoardMatch m(BoardMatch::Options{2, Mode::Computer, 1, 11, true});
  std::array<int, kTokensPerColour> chosen{};
  m.giveTurn(Colour::Green);
  for (int trial = 0; trial < 200; ++trial) {
    for (int t = 0; t < kTokensPerColour; ++t) m.place(Colour::Green, t, 0);
    m.rollNext(6);
    ASSERT_TRUE(m.waitForHandOver(10));
    for (int t = 0; t < kTokensPerColour; ++t) chosen[static_cast<std::size_t>(t)] += m.steps(Colour::Green, t);
  }
  // 50 each on average.
  for (int n : chosen) {
    EXPECT_GE(n, 25);
    EXPECT_LE(n, 75);
  }
}

TEST(ComputerChoice, NeverPicksATokenThatCannotMoveSix) {
  BoardMatch m(BoardMatch::Options{2, Mode::Computer, 1, 13, true});
  m.giveTurn(Colour::Green);
  for (int trial = 0; trial < 40; ++trial) {
    m.place(Colour::Green, 0, L - 3);
    for (int t = 1; t < kTokensPerColour; ++t) m.place(Colour::Green, t, 0);
    m.rollNext(6);
    ASSERT_TRUE(m.waitForHandOver(10));
    EXPECT_EQ(m.steps(Colour::Green, 0), L - 3);
    EXPECT_EQ(m.steps(Colour::Green, 1) + m.steps(Colour::Green, 2) + m.steps(Colour::Green, 3), 1);
  }
}

}  // namespace
}  // namespace ludo::board_test
