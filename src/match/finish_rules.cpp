// The finish rules as tables, one per number of colours.
#include "match/finish_rules.h"

#include "menu/colour.h"

namespace ludo {

namespace {

// Lays out, for each number of colours, what follows once a given set of them has finished. Small
// builders fill the rules, table functions list them, and finishRules hands out the table for a
// match. GameScript::applyFinishRules walks it at every hand-over, so a rule goes on applying
// after the finish itself: while only Red has finished in a 4-colour match, each turn that reaches
// Red moves on to Blue.
constexpr Colour R = Colour::Red, G = Colour::Green, B = Colour::Blue, Y = Colour::Yellow;

// Only c needs a next turn: turnAmongFinished stays true, so the rule applies on c's turn alone,
// and applyFinishRules dereferences just that entry.
FinishRule single(Colour c, std::vector<Colour> others, const char* log, Colour next) {
  FinishRule rule;
  rule.finished = {c};
  rule.unfinished = std::move(others);
  rule.soundChecks = {c};
  rule.screens = {c};
  rule.entered = {c};
  rule.log = log;
  rule.nextTurn[c] = next;
  return rule;
}

// Two finished in a 4-colour match: the turn moves past the pair, or for the two pairs that
// are not neighbours in turn order, past the one whose turn it was.
FinishRule pair(std::vector<Colour> both, std::vector<Colour> screens, std::vector<Colour> entered, const char* log,
                Colour nextAfterFirst, Colour nextAfterSecond) {
  FinishRule rule;
  rule.finished = both;
  for (Colour c : kColours)
    if (c != both[0] && c != both[1]) rule.unfinished.push_back(c);
  // Copied first, because the move on the next line empties screens.
  rule.soundChecks = screens;
  rule.screens = std::move(screens);
  rule.entered = std::move(entered);
  rule.log = log;
  rule.nextTurn[both[0]] = nextAfterFirst;
  rule.nextTurn[both[1]] = nextAfterSecond;
  return rule;
}

// Applies whoever's turn it is, so nextTurn stays empty; applyFinishRules sets the turn to "NONE"
// without reading it.
FinishRule matchEnd(std::vector<Colour> finished, std::vector<Colour> unfinished, std::vector<Colour> soundChecks,
                    std::vector<Colour> screens, std::vector<Colour> entered, const char* log) {
  FinishRule rule;
  rule.finished = std::move(finished);
  rule.unfinished = std::move(unfinished);
  rule.turnAmongFinished = false;
  rule.soundChecks = std::move(soundChecks);
  rule.screens = std::move(screens);
  rule.entered = std::move(entered);
  rule.log = log;
  rule.endsMatch = true;
  return rule;
}

// With unfinished left empty the other colour is not looked at: one finisher is enough.
FinishRule twoColourEnd(Colour c) {
  FinishRule rule;
  rule.finished = {c};
  rule.turnAmongFinished = false;
  rule.plainWinSound = true;
  rule.screens = {c};
  rule.entered = {c};
  rule.endsMatch = true;
  return rule;
}

// Covers every set of one, two or three finished colours. Each rule names all four, so at most one
// fits a given set. The order of entered matters only among colours not yet in winnersList.
std::vector<FinishRule> fourColours() {
  return {
      single(R, {B, G, Y}, "Red Player WON", B),
      single(B, {R, G, Y}, "Blue Player WON", G),
      single(G, {R, B, Y}, "Green Player WON", Y),
      single(Y, {R, B, G}, "Yellow Player WON", R),
      pair({R, B}, {R, B}, {R, B}, "RED & BLUE - ALREADY WON", G, G),
      pair({B, G}, {B, G}, {B, G}, "GREEN & BLUE - ALREADY WON", Y, Y),
      pair({G, Y}, {G, Y}, {Y, G}, "GREEN & YELLOW - ALREADY WON", R, R),
      pair({Y, R}, {R, Y}, {R, Y}, "YELLOW & RED - ALREADY WON", B, B),
      pair({Y, B}, {Y, B}, {B, Y}, "BLUE & YELLOW - ALREADY WON", R, G),
      pair({R, G}, {R, G}, {R, G}, "RED & GREEN - ALREADY WON", B, Y),
      matchEnd({R, G, B}, {Y}, {R, G, B}, {R, G, B}, {R, G, B}, ""),
      matchEnd({R, G, Y}, {B}, {R, G, Y}, {R, G, Y}, {R, G, Y}, ""),
      matchEnd({B, G, Y}, {R}, {B, G, Y}, {B, G, Y}, {B, G, Y}, ""),
      matchEnd({R, B, Y}, {G}, {B, R, Y}, {B, R, Y}, {R, B, Y}, ""),
  };
}

// The second finisher already ends the match, so there are no pair rules here.
std::vector<FinishRule> threeColours() {
  return {
      single(R, {B, Y}, "Red Player WON", B),
      single(B, {R, Y}, "Blue Player WON", Y),
      single(Y, {R, B}, "Yellow Player WON", R),
      matchEnd({R, B}, {Y}, {R, B}, {R, B}, {R, B}, "GAME ENDED"),
      matchEnd({B, Y}, {R}, {B, Y}, {Y, B}, {Y, B}, "GAME ENDED"),
      matchEnd({Y, R}, {B}, {Y, R}, {R, Y}, {Y, R}, "GAME ENDED"),
  };
}

std::vector<FinishRule> twoColours() { return {twoColourEnd(R), twoColourEnd(G)}; }

}  // namespace

const std::vector<FinishRule>& finishRules(int players) {
  static const std::vector<FinishRule> none;
  static const std::vector<FinishRule> rules[3] = {twoColours(), threeColours(), fourColours()};
  // Checked before indexing: 2 to 4 become 0 to 2, and for other numbers the caller loops over an
  // empty table.
  if (players < 2 || players > 4) return none;
  return rules[players - 2];
}

}  // namespace ludo
