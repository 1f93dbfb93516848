// A match saved at a hand-over, torn down and resumed from its text in a new runtime goes on
// exactly as it would have: the same rolls, choices and events at the same times.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "match/game_script.h"
#include "match/match_record.h"
#include "sim/simulator.h"

namespace ludo {
namespace {

struct Case {
  int players;
  bool computer;
  const char* level;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.players << " colours, " << (c.computer ? "computer " : "friends ") << c.level;
}

std::string eventsOf(const SimulationSettings& settings, int index, MatchResult& result) {
  std::string lines;
  result = playMatch(settings, index, [&](const MatchEvent& e) { appendJsonLine(e, lines); });
  return lines;
}

class Resume : public ::testing::TestWithParam<Case> {};

TEST_P(Resume, GoesOnExactlyFromEveryKindOfHandOver) {
  SimulationSettings settings;
  settings.players = GetParam().players;
  settings.computer = GetParam().computer;
  settings.level = GetParam().level;
  settings.seed = 9;
  for (int match = 0; match < 2; ++match) {
    MatchResult whole;
    const std::string expected = eventsOf(settings, match, whole);
    ASSERT_TRUE(whole.finished) << whole.stallReason;
    // The first hand-over, early ones, and one late in the match (past captures and finishes).
    for (int at : {1, 2, 7, 31, 150}) {
      SimulationSettings interrupted = settings;
      interrupted.resumeAt = at;
      MatchResult resumed;
      const std::string lines = eventsOf(interrupted, match, resumed);
      EXPECT_EQ(resumed.resumes, 1) << "hand-over " << at << " of match " << match;
      EXPECT_TRUE(resumed.finished) << resumed.stallReason;
      EXPECT_EQ(lines, expected) << "resumed at hand-over " << at << " of match " << match;
      EXPECT_EQ(resumed.presses, whole.presses) << "the automatic player pressed as often";
    }
  }
}

// The checks a save must pass refuse no hand-over a real match reaches, and the text gives the
// very record back.
TEST_P(Resume, EveryHandOverOfRealMatchesReadsBackAsItWasTaken) {
  SimulationSettings settings;
  settings.players = GetParam().players;
  settings.computer = GetParam().computer;
  settings.level = GetParam().level;
  settings.seed = 300;
  struct Checker : MatchObserver {
    GameScript* game = nullptr;
    int checked = 0;
    void handedOver(const HandedOver& h) override {
      if (!h.colour) return;
      const MatchRecord taken = game->record();
      const auto read = MatchRecord::read(taken.text());
      const auto* back = std::get_if<MatchRecord>(&read);
      ASSERT_NE(back, nullptr) << std::get<std::string>(read) << "\n" << taken.text();
      EXPECT_TRUE(*back == taken) << taken.text();
      ++checked;
    }
  };
  for (int match = 0; match < 10; ++match) {
    Checker checker;
    const MatchResult result = playMatch(settings, match, {}, [&](GameScript& g) {
      checker.game = &g;
      g.addObserver(checker);
    });
    EXPECT_TRUE(result.finished);
    EXPECT_GT(checker.checked, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Resume,
                         ::testing::Values(Case{2, false, "medium"}, Case{2, true, "easy"}, Case{3, false, "medium"},
                                           Case{3, true, "hard"}, Case{4, false, "medium"},
                                           Case{4, true, "medium"}));

TEST(ResumeAt, AMatchThatEndsBeforeItsHandOverIsNeverInterrupted) {
  SimulationSettings settings;
  settings.players = 2;
  settings.resumeAt = 1'000'000;
  MatchResult result;
  (void)eventsOf(settings, 0, result);
  EXPECT_TRUE(result.finished);
  EXPECT_EQ(result.resumes, 0);
}

}  // namespace
}  // namespace ludo
