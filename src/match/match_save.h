// The saved match: the record of an unfinished match kept beside the settings, written at every
// hand-over, read back by the menu and resumed by the board.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "match/match_record.h"

namespace rt {
class Runtime;
}

namespace ludo {

class MatchSave {
 public:
  static constexpr std::string_view kFileName = "match.txt";

  // The saved match of the runtime's store, if there is one the rules could play on. A save that
  // cannot be used (damaged, cut short, too large, of another version, or an impossible match) is
  // moved aside under a name that replaces nothing, with one log line, and none is returned.
  [[nodiscard]] static std::optional<MatchRecord> load(rt::Runtime& runtime);
  // Keeps the record, unless it is the one kept last. A save that cannot be written is reported
  // once by the store, and the match goes on.
  static void keep(rt::Runtime& runtime, const MatchRecord& record);
  // The match is over: nothing is left to continue.
  static void remove(rt::Runtime& runtime);

  // Makes the saved match the one the next board scene resumes, with its colours, seats and
  // level as the match settings; false when there is none to continue.
  static bool continueSaved(rt::Runtime& runtime);

  // The match the next board scene of the runtime resumes instead of starting a new one.
  static void resumeNext(rt::Runtime& runtime, MatchRecord record);
  [[nodiscard]] static std::optional<MatchRecord> takeResume(rt::Runtime& runtime);
};

}  // namespace ludo
