// The device's record: what whole matches add to it, its text read back whole or refused, the
// dice's verdict on a fair and on a loaded die, a damaged file set aside, and the RECORD screen
// with its reset that asks first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "match/device_record.h"
#include "match/record_keeper.h"
#include "match/record_screen.h"
#include "match/winner_manager.h"
#include "scenes/game_scenes.h"
#include "players/autoplayer.h"
#include "support/board_fixture.h"
#include "support/menu_fixture.h"

namespace ludo {
namespace {

// Plays whole matches with an automatic player and compares the stored record with a Tally that
// listens to the same match events, so the two sums are made independently. Further tests build a
// DeviceRecord by hand and send its rolls through the verdict, its text through read and its file
// through the record screen. The screen tests write that file before launch, so that the game
// finds it in its data directory.
constexpr Seat P = Seat::Person, C = Seat::Computer, N = Seat::None;

// What the matches told, summed as the record should sum them.
struct Tally : MatchObserver {
  GameScript* game = nullptr;
  DeviceRecord sums;
  void rolled(const Rolled& e) override { ++sums.faces[static_cast<std::size_t>(e.value - 1)]; }
  // A capture counts by who sits at the two colours: person against person adds to both totals,
  // computer against computer to neither.
  void captured(const Captured& e) override {
    const auto seats = game->seats();
    if (seats[static_cast<std::size_t>(e.by)] == P) ++sums.capturesMade;
    if (seats[static_cast<std::size_t>(e.colour)] == P) ++sums.capturesSuffered;
  }
  void matchEnded(const MatchEnded& e) override {
    const auto seats = game->seats();
    const auto order = WinnerManager::ranking(e.winners, seats);
    const auto places = WinnerManager::places(e.winners, seats);
    // places[i] belongs to order[i] and starts at 1, so a person in 2nd place adds to
    // sums.places[1].
    for (std::size_t i = 0; i < order.size(); ++i)
      if (seats[static_cast<std::size_t>(order[i])] == P) ++sums.places[static_cast<std::size_t>(places[i] - 1)];
    ++ended;
  }
  int ended = 0;
};

TEST(DeviceRecordSums, WholeMatchesAddTheirRollsCapturesPlacesAndCounts) {
  struct Case {
    Seats seats;
    int level;  // AILevel
    std::size_t row;
  };
  const std::vector<Case> cases = {
      {{P, P, N, N}, 5, 0}, {{P, N, C, C}, 10, 3}, {{C, P, C, P}, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(seatsText(c.seats));
    Tally tally;
    AutoPlayer player(3);
    board_test::BoardMatch::Options options;
    options.skipIdle = true;
    options.aiLevel = c.level;
    options.seats = c.seats;
    // The listeners are registered before the board loads, so the first match is heard from its
    // start. They hold references to tally and player, which are declared before m and therefore
    // outlive it.
    options.beforeBoard = [&](rt::Runtime& runtime) {
      player.attach(runtime);
      runtime.onSceneStarted([&](rt::Scene& scene) {
        // Looked up again at each scene start, so that a board started anew is observed too; a
        // scene without a GameScript gives null and is left alone.
        tally.game = scene.findBehaviour<GameScript>();
        if (tally.game) tally.game->addObserver(tally);
      });
    };
    board_test::BoardMatch m(options);
    constexpr int kMatches = 3;
    for (int i = 0; i < kMatches; ++i) {
      // Frame by frame: the automatic player presses a frame after a chance opens.
      while (tally.ended <= i && m.now() < 4 * 3600 * (i + 1)) m.step();
      // The loop also stops at a limit of 4 simulated hours per match, counted from the start:
      // 14,400 s for the first, 43,200 s by the third. A match that gets stuck fails here instead
      // of hanging the test.
      ASSERT_GT(tally.ended, i) << "match " << i << " at " << m.now() << ", turn " << m.game().playerTurn;
      // No press after the last match: a fourth one could raise the played count above kMatches.
      if (i + 1 < kMatches) m.press("Play Again");
      m.step();
    }
    const DeviceRecord record = RecordKeeper::load(m.runtime());
    EXPECT_EQ(record.faces, tally.sums.faces);
    EXPECT_EQ(record.capturesMade, tally.sums.capturesMade);
    EXPECT_EQ(record.capturesSuffered, tally.sums.capturesSuffered);
    EXPECT_EQ(record.places, tally.sums.places);
    for (std::size_t r = 0; r < DeviceRecord::kRows.size(); ++r) {
      EXPECT_EQ(record.played[r], r == c.row ? kMatches : 0) << DeviceRecord::kRows[r].label;
      EXPECT_EQ(record.finished[r], r == c.row ? kMatches : 0) << DeviceRecord::kRows[r].label;
    }
    EXPECT_GT(record.shortestSeconds, 0);
    EXPECT_GE(record.longestSeconds, record.shortestSeconds);
  }
}

TEST(DeviceRecordSums, AMatchLeftUnfinishedCountsAsPlayedOnly) {
  board_test::BoardMatch m(2);
  // With the tokens in the yard a 3 moves nothing, but one roll is enough for the match to count
  // as played.
  m.rollNext(3);
  ASSERT_TRUE(m.pressDice());
  m.runFor(2);
  const DeviceRecord record = RecordKeeper::load(m.runtime());
  EXPECT_EQ(record.played[0], 1);
  EXPECT_EQ(record.totalFinished(), 0);
}

DeviceRecord withFaces(std::array<long long, 6> faces) {
  DeviceRecord r;
  r.faces = faces;
  return r;
}

TEST(DeviceRecordVerdict, SaysInWordsWhetherTheRollsLookFair) {
  struct Case {
    const char* name;
    std::array<long long, 6> faces;
    const char* says;
  };
  // The smallest and largest shares are rounded to whole per cents: 689 of 4,213 is 16.4 and 715
  // is 17.0, giving 16-17. When both round to the same number, as with 100 of 600, one is shown.
  // With fewer than 60 rolls the words give the count so far instead of a judgement.
  const std::vector<Case> cases = {
      {"a fair die", {702, 698, 715, 689, 704, 705},
       "Your 4,213 rolls look fair: each face\ncame up 16-17 % of the time."},
      {"a fair die, every face alike", {100, 100, 100, 100, 100, 100},
       "Your 600 rolls look fair: each face\ncame up 17 % of the time."},
      {"a die that favours six", {600, 610, 590, 605, 595, 1200},
       "Your 4,200 rolls do not look fair: the faces\ncame up 14-29 % of the time, 6 most. A fair die\nis this "
       "uneven less than once in a hundred."},
      {"too few rolls", {5, 4, 6, 3, 5, 4}, "Too few rolls to judge the dice yet:\n27 of 60. Play on and look again."},
      {"no rolls", {}, "Too few rolls to judge the dice yet:\n0 of 60. Play on and look again."},
  };
  rt::HeadlessRuntime h(rt::SceneRegistry{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecordScreen::verdictWords(h.runtime(), withFaces(c.faces).dice()), c.says);
  }
}

TEST(DeviceRecordText, ReadsBackWholeAndRefusesDamage) {
  DeviceRecord r;
  // No row has more finished than played, since read refuses that; equal counts, as in the second
  // row, are accepted.
  r.played = {3, 1, 4, 1, 5, 9, 2};
  r.finished = {2, 1, 3, 0, 5, 8, 2};
  r.places = {4, 3, 2, 1};
  r.capturesMade = 17;
  r.capturesSuffered = 12;
  r.longestSeconds = 2410.5;
  r.shortestSeconds = 330.2;
  r.faces = {10, 20, 30, 40, 50, 60};
  const auto back = DeviceRecord::read(r.text());
  // The message is built only when the assertion fails, so asking the variant for its string does
  // not throw on a good record.
  ASSERT_TRUE(std::holds_alternative<DeviceRecord>(back)) << std::get<std::string>(back);
  EXPECT_EQ(std::get<DeviceRecord>(back), r);

  // Swaps one piece of valid text so that a single fault is tested at a time. If the piece is not
  // found, replace throws std::out_of_range, so a changed text format cannot pass unnoticed.
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = r.text();
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The binary text needs its length of 5, or it would end at the leading null. The friends row
  // breaks its rule with 4 finished against 3 played.
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"another version", edited("ludo-record=1", "ludo-record=2")},
      {"a count that is no number", edited("captures.made=17", "captures.made=many")},
      {"a negative count", edited("captures.made=17", "captures.made=-1")},
      {"five faces", edited("faces=10 20 30 40 50 60", "faces=10 20 30 40 50")},
      {"more finished than played", edited("finished.friends=2", "finished.friends=4")},
      {"a line missing", edited("places=4 3 2 1\n", "")},
      {"an unknown line", r.text() + "wins=3\n"},
      {"a line twice", r.text() + "places=4 3 2 1\n"},
      {"cut short", r.text().substr(0, 40)},
      {"binary", std::string("\0\1\2=\3", 5)},
      {"too large", r.text() + std::string(DeviceRecord::kMaxBytes, 'x')},
  };
  for (const auto& [name, text] : damaged) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::holds_alternative<std::string>(DeviceRecord::read(text)));
  }
}

class RecordScreenTest : public menu_test::MenuFixture {
 protected:
  void tap(const char* name) {
    game().pressAt(object(name).position());
    game().step();
  }
  [[nodiscard]] std::filesystem::path recordFile() const { return dataDir / std::string(DeviceRecord::kFileName); }
  // Dereferences the result of the search, so call it only while the record scene is open.
  [[nodiscard]] RecordScreen& screen() { return *game().scene().findBehaviour<RecordScreen>(); }
};

TEST_F(RecordScreenTest, ADamagedRecordIsSetAsideAndTheScreenOpensOnANewOne) {
  std::filesystem::create_directories(dataDir);
  // The temporary stream closes at the end of the statement, so the text is written out before
  // launch.
  std::ofstream(recordFile()) << "ludo-record=1\nplayed.friends=lots\n";
  launch();
  tap("Record Button");
  ASSERT_EQ(game().scene().name(), kRecordScene);
  EXPECT_EQ(screen().shown(), DeviceRecord{});
  EXPECT_TRUE(std::filesystem::exists(dataDir / (std::string(DeviceRecord::kFileName) + ".broken")));
  EXPECT_EQ(object("Verdict 1").text()->text(), "Too few rolls to judge the dice yet:");
  tap("Back Button");
  EXPECT_EQ(game().scene().name(), kMainMenuScene) << "the menu goes on";
}

TEST_F(RecordScreenTest, ShowsTheCountsAndResetsOnlyAfterYes) {
  DeviceRecord r;
  r.played[1] = 5;
  r.finished[1] = 4;
  r.places = {3, 1, 0, 0};
  r.faces = {702, 698, 715, 689, 704, 705};
  r.longestSeconds = 1800;
  r.shortestSeconds = 600;
  std::filesystem::create_directories(dataDir);
  std::ofstream(recordFile()) << r.text();
  launch();
  tap("Record Button");
  EXPECT_EQ(object("Matches Row 2").text()->text(), "Against the computer, easy: 5 played, 4 finished");
  EXPECT_EQ(object("Place 1st Row Count").text()->text(), "3");
  EXPECT_EQ(object("Face 3 Row Count").text()->text(), "715");
  EXPECT_FLOAT_EQ(object("Face 3 Row Bar").look.w, RecordScreen::kBarWidth) << "the most common face fills its row";
  // With 3 first places as the longest bar, a single second place comes to about a third of the
  // width.
  EXPECT_LT(object("Place 2nd Row Bar").look.w, RecordScreen::kBarWidth / 2);
  EXPECT_EQ(object("Lengths").text()->text(), "Longest match 30 minutes, shortest 10 minutes");
  EXPECT_EQ(object("Verdict 1").text()->text(), "Your 4,213 rolls look fair: each face");
  EXPECT_EQ(object("Verdict 2").text()->text(), "came up 16-17 % of the time.");
  EXPECT_EQ(object("Verdict 3").text()->text(), "");

  tap("Reset Button");
  EXPECT_TRUE(shown("Reset Question"));
  tap("No");
  EXPECT_FALSE(shown("Reset Question"));
  // Reads the stored record, not the screen, to prove that No changed nothing.
  EXPECT_EQ(RecordKeeper::load(game().runtime()), r);
  tap("Reset Button");
  tap("Yes");
  game().step();
  EXPECT_EQ(RecordKeeper::load(game().runtime()), DeviceRecord{});
  EXPECT_EQ(object("Face 3 Row Count").text()->text(), "0");
}

}  // namespace
}  // namespace ludo
