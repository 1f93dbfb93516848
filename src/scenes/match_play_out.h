// The rest of a match, played at once: a saved hand-over resumed in a runtime of its own on the
// virtual clock, with the same rules and generators, until the match ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/match_record.h"

namespace ludo {

// The finishing order the match reaches from `record` (a hand-over in which no person has
// anything left to do); none when it does not end within `maxGameSeconds` of game time.
[[nodiscard]] std::optional<std::vector<std::string>> playOutMatch(const MatchRecord& record,
                                                                   double maxGameSeconds = 4 * 3600);

}  // namespace ludo
