// The invariants of a match: steps within the path, house counters that match the tokens in
// the house, a finishing order of distinct finished colours, and a turn on a colour that still
// plays, or "NONE" exactly when the match is decided.
#include "support/match_invariants.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "match/board_tables.h"
#include "match/game_script.h"

namespace ludo::testing {

std::string brokenInvariant(const GameScript& g, int players) {
  std::ostringstream out;
  auto word = [](Colour c) { return std::string(colourName(c)); };
  for (Colour c : kColours) {
    const int L = g.pathLength(c);
    int home = 0;
    for (int t = 0; t < kTokensPerColour; ++t) {
      const int s = g.token(c, t).steps;
      if (s < 0 || s > L) out << tokenName(c, t) << " has steps " << s << "; ";
      if (!colourPlays(c, players) && s != 0) out << "absent " << word(c) << " moved; ";
      home += s == L ? 1 : 0;
    }
    if (g.colour(c).inHouse != home)
      out << word(c) << " counts " << g.colour(c).inHouse << " in the house, " << home << " are there; ";
  }
  std::vector<std::string> seen;
  for (const std::string& w : g.winnersList) {
    if (std::find(seen.begin(), seen.end(), w) != seen.end()) out << w << " entered twice; ";
    seen.push_back(w);
    const auto c = colourNamed(w);
    if (!c || !colourPlays(*c, players) || g.colour(*c).inHouse != kTokensPerColour)
      out << w << " entered unfinished; ";
  }
  const auto turn = colourNamed(g.playerTurn);
  if (g.playerTurn != "NONE" && (!turn || !colourPlays(*turn, players))) out << "turn on " << g.playerTurn << "; ";
  if (turn && g.colour(*turn).inHouse == kTokensPerColour) out << "turn on finished " << g.playerTurn << "; ";
  if ((g.playerTurn == "NONE") != (static_cast<int>(g.winnersList.size()) == players - 1))
    out << "turn " << g.playerTurn << " with " << g.winnersList.size() << " finished; ";
  if (g.selectDiceNumAnimation != 0) out << "roll left at " << g.selectDiceNumAnimation << "; ";
  return out.str();
}

void InvariantWatch::handedOver(const HandedOver&) {
  ++checked_;
  if (!broken_.empty()) return;
  broken_ = brokenInvariant(game_, players_);
  if (!broken_.empty()) broken_ = "after hand-over " + std::to_string(checked_) + ": " + broken_;
}

}  // namespace ludo::testing
