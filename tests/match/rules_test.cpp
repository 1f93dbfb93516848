// The move rules as tables: which tokens a roll offers, and where each kind of move ends.
#include <gtest/gtest.h>

#include "match/rules.h"

namespace ludo::rules {
namespace {

constexpr int L = 57;

struct OfferCase {
  int steps;
  int roll;
  bool offered;
};

TEST(Rules, ARollOffersATokenOnThePathThatDoesNotOvershootAndATokenInTheYardOnASix) {
  const OfferCase cases[] = {
      {0, 6, true},     {0, 5, false},     {0, 1, false},      // the yard opens on a six alone
      {1, 1, true},     {1, 6, true},      {30, 4, true},      // on the path
      {L - 3, 3, true}, {L - 3, 4, false}, {L - 3, 6, false},  // exactly to the house, not past it
      {L - 1, 1, true}, {L - 1, 2, false}, {L, 1, false},      // the last square; the house itself
      {L, 6, false},
  };
  for (const OfferCase& k : cases)
    EXPECT_EQ(canMove(k.steps, k.roll, L), k.offered) << "steps " << k.steps << ", roll " << k.roll;

  const std::array<bool, 4> onSix{true, true, false, false};
  EXPECT_EQ(offeredTokens({0, 20, L - 2, L}, 6, L), onSix);
  const std::array<bool, 4> onTwo{false, true, true, false};
  EXPECT_EQ(offeredTokens({0, 20, L - 2, L}, 2, L), onTwo);
}

struct MoveCase {
  int steps;
  int roll;
  MoveKind kind;
  int to;
  bool keepsTurn;
};

TEST(Rules, AMoveLeavesTheYardAdvancesEntersTheHouseOrDoesNotHappen) {
  const MoveCase cases[] = {
      {0, 6, MoveKind::LeaveYard, 1, true},          {0, 3, MoveKind::StayInYard, 0, false},
      {10, 4, MoveKind::Advance, 14, false},         {10, 6, MoveKind::Advance, 16, true},
      {L - 7, 6, MoveKind::Advance, L - 1, true},    {L - 4, 4, MoveKind::EnterHouse, L, true},
      {L - 6, 6, MoveKind::EnterHouse, L, true},     {L - 1, 1, MoveKind::EnterHouse, L, true},
      {L - 2, 3, MoveKind::Overshoot, L - 2, false},
  };
  for (const MoveCase& k : cases) {
    SCOPED_TRACE("steps " + std::to_string(k.steps) + ", roll " + std::to_string(k.roll));
    const Move m = moveFor(k.steps, k.roll, L);
    EXPECT_EQ(m.kind, k.kind);
    EXPECT_EQ(m.from, k.steps);
    EXPECT_EQ(m.to, k.to);
    EXPECT_EQ(m.moves(), k.to != k.steps);
    // The move's squares run from `from` to `to` - 1: one square to leave the yard, else the roll.
    if (m.moves()) {
      EXPECT_EQ(m.to - m.from, k.kind == MoveKind::LeaveYard ? 1 : k.roll);
      EXPECT_EQ(keepsTurn(m, k.roll), k.keepsTurn);
    }
  }
}

}  // namespace
}  // namespace ludo::rules
