// Playing the rest of a match out in a headless runtime of its own.
#include "scenes/match_play_out.h"


#include "match/game_script.h"
#include "scenes/headless_match.h"

namespace ludo {

std::optional<std::vector<std::string>> playOutMatch(const MatchRecord& record, double maxGameSeconds) {
  // The clock stands where the saved match's did, so every wait ends at the same time.
  const HeadlessMatch setUp{record.seats, record.level, record};
  const std::unique_ptr<rt::HeadlessRuntime> match = headlessMatch(setUp);
  rt::HeadlessRuntime& headless = *match;
  rt::Runtime& runtime = headless.runtime();
  if (!startRun(headless.loop(), {setUp.opening(), {}}) || !runtime.scene()) return std::nullopt;
  GameScript* game = runtime.scene()->findBehaviour<GameScript>();
  if (!game) return std::nullopt;
  const auto over = [game] { return game->playerTurn == "NONE"; };
  if (!headless.runUntil(over, maxGameSeconds)) return std::nullopt;
  return game->winnersList;
}

}  // namespace ludo
