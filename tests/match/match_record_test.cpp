// The saved match's reader under attack. Real saves of every mode, taken at hand-overs of whole
// matches, are damaged in many thousands of ways; each damaged text is either refused with a
// reason, or read as a match the rules could reach, which reads back from its own text and which
// a real board resumes, shows as it stands and plays on. Around it: a table of impossible matches
// that are refused, the round trip of real saves, and the keeping aside of a damaged save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "match/board_tables.h"
#include "match/game_script.h"
#include "match/match_record.h"
#include "match/match_save.h"
#include "menu/main_menu_script.h"
#include "runtime/headless/headless_runtime.h"
#include "runtime/random.h"
#include "runtime/settings_store.h"
#include "scenes/game_scenes.h"
#include "players/autoplayer.h"
#include "sim/simulator.h"
#include "support/match_invariants.h"
#include "support/menu_fixture.h"

namespace ludo {
namespace {

std::string modeText(int players, bool computer) {
  return std::to_string(players) + (computer ? " colours against the computer" : " colours of friends");
}

// --- Real saves ---

struct Save {
  std::string where;  // the mode, seed and hand-over it was taken at
  int players = 4;
  std::string text;
};

// Takes the record as the match keeps it at a few hand-overs: the first ones, one now and then,
// and the first after each colour finishes, so that saves with places are among them.
class SaveTaker : public MatchObserver {
 public:
  SaveTaker(std::string where, int players, std::vector<Save>& into)
      : where_(std::move(where)), players_(players), into_(into) {}
  void watch(GameScript& game) {
    game_ = &game;
    game.addObserver(*this);
  }
  void handedOver(const HandedOver& h) override {
    ++count_;
    if (!h.colour) return;
    const bool early = count_ == 1 || count_ == 9;
    const bool now = count_ % 150 == 0;
    const bool placed = game_->winnersList.size() > places_;
    if (!early && !now && !placed) return;
    places_ = game_->winnersList.size();
    into_.push_back({where_ + ", hand-over " + std::to_string(count_), players_, game_->record().text()});
  }

 private:
  std::string where_;
  int players_;
  std::vector<Save>& into_;
  GameScript* game_ = nullptr;
  int count_ = 0;
  std::size_t places_ = 0;
};

// Two whole matches of each of the six modes, at all three levels between them.
const std::vector<Save>& realSaves() {
  static const std::vector<Save> saves = [] {
    std::vector<Save> out;
    const char* levels[] = {"easy", "medium", "hard"};
    int match = 0;
    for (int players : {2, 3, 4})
      for (bool computer : {false, true})
        for (std::uint64_t seed : {21u, 22u}) {
          SimulationSettings settings;
          settings.players = players;
          settings.computer = computer;
          settings.level = levels[match++ % 3];
          settings.seed = seed;
          SaveTaker taker(modeText(players, computer) + ", seed " + std::to_string(seed), players, out);
          const MatchResult result = playMatch(settings, 0, {}, [&](GameScript& g) { taker.watch(g); });
          EXPECT_TRUE(result.finished) << modeText(players, computer) << ", seed " << seed;
        }
    return out;
  }();
  return saves;
}

MatchRecord recordOf(std::string_view text) {
  auto read = MatchRecord::read(text);
  if (auto* why = std::get_if<std::string>(&read)) throw std::runtime_error("a real save does not read: " + *why);
  return std::get<MatchRecord>(std::move(read));
}

// --- Damage ---

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out.append(l).append("\n");
  return out;
}

std::vector<std::string> wordsOf(const std::string& value) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (;;) {
    const auto blank = value.find(' ', at);
    out.push_back(value.substr(at, blank - at));
    if (blank == std::string::npos) return out;
    at = blank + 1;
  }
}

// Bytes a damaged file is likely to hold where a good one held another.
constexpr char kOddBytesText[] = "0123456789 -+=.\n\r\t\0\x7f\xff\x80xAFZafz";
constexpr std::string_view kOddBytes(kOddBytesText, sizeof kOddBytesText - 1);

// What a number or a name of a save may be changed to: limits of the fields and of the types,
// forms a careless reader might take for numbers, and names of the wrong kind.
const std::vector<std::string> kOddWords = {
    "", "-1", "0", "1", "2", "5", "6", "7", "56", "57", "58", "-0", "+1", "01", " 1", "1 ", "0x1",
    "2147483647", "2147483648", "-2147483649", "4294967297", "99999999999999999999", "1e3", "1e400", "nan",
    "inf", "-inf", "1.5", "ffffffffffffffff", "0000000000000000", "0000000000000001", "RED", "BLUE", "NONE",
    "none", "GREEN PLAYER I", "-", "person", "computer", "hard"};

using Damaged = std::function<void(const std::string& what, const std::string& bytes)>;

// Every way of damaging one save, deterministic for a generator's seed. `thorough` cuts the
// text at every length, drops every line and changes every word to every odd word; otherwise a
// sample of each.
void damage(const Save& save, bool thorough, rt::Generator& g, const Damaged& each) {
  const std::string& base = save.text;
  const int n = static_cast<int>(base.size());
  auto at = [&] { return static_cast<std::size_t>(g.range(0, n)); };
  auto odd = [&] { return kOddBytes[static_cast<std::size_t>(g.range(0, static_cast<int>(kOddBytes.size())))]; };

  for (int i = 0; i < 40; ++i) {
    std::string s = base;
    const auto p = at();
    s[p] = static_cast<char>(s[p] ^ (1 << g.range(0, 8)));
    each("bit flipped at " + std::to_string(p), s);
  }
  for (int i = 0; i < 40; ++i) {
    std::string s = base;
    const auto p = at();
    s[p] = odd();
    each("byte replaced at " + std::to_string(p), s);
  }
  for (int i = 0; i < 24; ++i) {
    std::string s = base;
    const auto p = at();
    s.erase(p, 1);
    each("byte deleted at " + std::to_string(p), s);
  }
  for (int i = 0; i < 24; ++i) {
    std::string s = base;
    const auto p = at();
    s.insert(p, 1, odd());
    each("byte inserted at " + std::to_string(p), s);
  }
  for (int len = 0; len < n; ++len)
    if (thorough || g.range(0, 40) == 0) each("cut at " + std::to_string(len), base.substr(0, static_cast<std::size_t>(len)));

  const std::vector<std::string> lines = linesOf(base);
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i < 8; ++i) {
    auto l = lines;
    const int a = g.range(0, count), b = g.range(0, count);
    std::swap(l[static_cast<std::size_t>(a)], l[static_cast<std::size_t>(b)]);
    each("lines " + std::to_string(a + 1) + " and " + std::to_string(b + 1) + " swapped", joined(l));
  }
  for (int i = 0; i < count; ++i) {
    if (!thorough && g.range(0, 4) != 0) continue;
    auto dropped = lines;
    dropped.erase(dropped.begin() + i);
    each("line " + std::to_string(i + 1) + " dropped", joined(dropped));
    auto twice = lines;
    twice.insert(twice.begin() + i, lines[static_cast<std::size_t>(i)]);
    each("line " + std::to_string(i + 1) + " twice", joined(twice));
    auto renamed = lines;
    renamed[static_cast<std::size_t>(i)][0] = static_cast<char>(renamed[static_cast<std::size_t>(i)][0] ^ 0x20);
    each("line " + std::to_string(i + 1) + " with its key's case changed", joined(renamed));
  }

  // Each word of each value in turn, changed to each odd word (to a sample of them unless thorough).
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto eq = lines[i].find('=');
    const std::string key = lines[i].substr(0, eq);
    const std::vector<std::string> words = wordsOf(lines[i].substr(eq + 1));
    for (std::size_t w = 0; w < words.size(); ++w)
      for (const std::string& word : kOddWords) {
        if (!thorough && g.range(0, 6) != 0) continue;
        auto changed = words;
        changed[w] = word;
        std::string value;
        for (std::size_t k = 0; k < changed.size(); ++k) value.append(k ? " " : "").append(changed[k]);
        auto l = lines;
        l[i] = key + "=" + value;
        each(key + " word " + std::to_string(w + 1) + " set to \"" + word + "\"", joined(l));
      }
  }

  // Whole files of the wrong kind.
  each("larger than a save can be", base + std::string(MatchRecord::kMaxBytes, 'x') + "\n");
  each("a megabyte", std::string(1 << 20, '1'));
  each("a save followed by another", base + base);
  each("Windows line ends", [&] {
    std::string s;
    for (const std::string& l : lines) s.append(l).append("\r\n");
    return s;
  }());
  each("without its last line end", base.substr(0, base.size() - 1));
  for (const char* version : {"0", "2", "01", "-1", "1.0", " 1", "1 ", "", "99999999999"})
    each(std::string("of version \"") + version + "\"",
         "ludo-match=" + std::string(version) + base.substr(base.find('\n')));
}

// Edits that keep a save well formed and often possible: a token moved to any square with its
// house count kept true, the turn given to another colour, rolls, flags, clock, level and mode
// changed. They reach boards the damage above seldom does.
void plausibleEdits(const Save& save, rt::Generator& g, const Damaged& each) {
  const MatchRecord base = recordOf(save.text);
  std::vector<Colour> playing;
  for (Colour c : kColours)
    if (colourPlays(c, base.players)) playing.push_back(c);
  auto anyPlaying = [&] { return playing[static_cast<std::size_t>(g.range(0, static_cast<int>(playing.size())))]; };
  for (int i = 0; i < 16; ++i) {
    MatchRecord r = base;
    const Colour c = anyPlaying();
    auto& token = r.tokens[c][static_cast<std::size_t>(g.range(0, kTokensPerColour))];
    token.steps = g.range(0, 3) == 0 ? g.range(50, MatchRecord::kPathLength + 1) : g.range(0, MatchRecord::kPathLength + 1);
    token.sentHome = token.steps == 0 && g.range(0, 2) == 0;
    r.inHouse[c] = static_cast<int>(std::count_if(r.tokens[c].begin(), r.tokens[c].end(),
                                                  [](const MatchRecord::Token& t) { return t.steps == MatchRecord::kPathLength; }));
    switch (g.range(0, 6)) {
      case 0:
        r.playerTurn = r.lastRolledPlayer = std::string(colourName(anyPlaying()));
        break;
      case 1:
        r.lastRoll[anyPlaying()] = g.range(0, 7);
        break;
      case 2:
        r.clock = g.range(0, 3) == 0 ? 1e7 : g.uniform() * 5000;
        break;
      case 3:
        r.level = MainMenuScript::kLevels[static_cast<std::size_t>(g.range(0, 3))].name;
        r.seats = seatsFor(r.players, !r.againstComputer());
        break;
      case 4:
        r.currentPlayerName = tokenName(anyPlaying(), g.range(0, kTokensPerColour));
        break;
      default:
        break;
    }
    // A colour whose last token comes home takes the next place, as the rules give it one, and
    // one that is home no longer leaves the order; the rules never hand the dice to a colour
    // that has finished.
    for (Colour k : kColours) {
      const std::string name(colourName(k));
      const bool finished = r.inHouse[k] == kTokensPerColour;
      const auto placed = std::find(r.winnersList.begin(), r.winnersList.end(), name);
      if (finished && placed == r.winnersList.end()) r.winnersList.push_back(name);
      if (!finished && placed != r.winnersList.end()) r.winnersList.erase(placed);
    }
    if (const auto turn = colourNamed(r.playerTurn); turn && r.inHouse[*turn] == kTokensPerColour) continue;
    each("token of " + std::string(colourName(c)) + " moved to " + std::to_string(token.steps), r.text());
  }
}

// --- Judging ---

// Failures of one sweep: the first few in full, the rest counted.
class Tally {
 public:
  void fail(const std::string& where, const std::string& what, const std::string& bytes, const std::string& why) {
    if (++failures_ <= 8)
      ADD_FAILURE() << where << ", " << what << ": " << why << "\n--- the text ---\n" << printable(bytes).substr(0, 1200);
  }
  [[nodiscard]] int failures() const { return failures_; }

 private:
  static std::string printable(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '\n' || (u >= 0x20 && u < 0x7f)) {
        out += c;
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", u);
        out += hex;
      }
    }
    return out;
  }
  int failures_ = 0;
};

// What a record shows once a real board resumes it, wrong in one line; empty when all is right.
std::string boardFault(const MatchRecord& r) {
  // The player and the watch hear the runtime's frames and the match's events: they go last.
  AutoPlayer player(5);
  std::optional<testing::InvariantWatch> watch;
  rt::HeadlessRuntime::Options options;
  options.skipIdle = true;
  options.keepLog = false;
  rt::HeadlessRuntime headless(gameScenes(), options);
  rt::Runtime& runtime = headless.runtime();
  headless.audio().setKeepPlays(false);
  playClipsWithoutSamples(runtime);
  MainMenuScript::chooseMatch(runtime, r.seats, r.level);
  MatchSave::resumeNext(runtime, r);
  player.attach(runtime);
  if (!headless.load(kBoardScene)) return "the board did not load";
  GameScript* g = headless.scene().findBehaviour<GameScript>();
  if (!g) return "the board has no match";

  std::string fault;
  for (Colour c : kColours)
    for (int t = 0; t < kTokensPerColour && fault.empty(); ++t) {
      const int steps = r.tokens[c][static_cast<std::size_t>(t)].steps;
      const TokenSlot& slot = g->token(c, t);
      const rt::SceneObject* spot = steps == 0 ? slot.yardSpot : g->colour(c).movementBlocks.at(static_cast<std::size_t>(steps - 1));
      if (!spot || slot.player->position() != spot->position())
        fault = tokenName(c, t) + " with steps " + std::to_string(steps) + " is not on " + (spot ? spot->name() : "its yard spot");
      else if (slot.player->activeInHierarchy() != colourPlays(c, r.players))
        fault = tokenName(c, t) + (colourPlays(c, r.players) ? " plays but is hidden" : " does not play but is shown");
    }
  if (!fault.empty()) return fault;
  const auto turn = colourNamed(g->playerTurn);
  if (!turn || !colourPlays(*turn, r.players)) return "the turn is with " + g->playerTurn;
  if (!g->colour(*turn).frame->activeInHierarchy()) return "the frame of " + g->playerTurn + " is not shown";
  if (g->record() != r) return "the board holds another match:\n" + g->record().text();
  if (std::string broken = testing::brokenInvariant(*g, r.players); !broken.empty()) return "as resumed: " + broken;

  watch.emplace(*g, r.players);
  g->addObserver(*watch);
  headless.runFor(4);
  g->removeObserver(*watch);
  if (!watch->broken().empty()) return "played on: " + watch->broken();
  return {};
}

// A read that must either say why, or give a possible match whose own text reads back to it.
std::optional<MatchRecord> judge(const Save& save, const std::string& what, const std::string& bytes, Tally& tally) {
  auto read = MatchRecord::read(bytes);
  if (const auto* why = std::get_if<std::string>(&read)) {
    if (why->empty()) tally.fail(save.where, what, bytes, "refused without a reason");
    return std::nullopt;
  }
  MatchRecord& r = std::get<MatchRecord>(read);
  if (const auto impossible = r.impossibility()) {
    tally.fail(save.where, what, bytes, "read although " + *impossible);
    return std::nullopt;
  }
  const auto again = MatchRecord::read(r.text());
  if (!std::holds_alternative<MatchRecord>(again) || std::get<MatchRecord>(again) != r) {
    tally.fail(save.where, what, bytes, "its own text does not read back to it:\n" + r.text());
    return std::nullopt;
  }
  return std::move(r);
}

// --- The sweep ---

// Of the damaged saves that still read, how many of each save a board resumes.
constexpr std::size_t kDamagedBoards = 8;

TEST(DamagedSave, IsRefusedWithAReasonOrReadAsAMatchTheBoardResumesAndPlaysOn) {
  const std::vector<Save>& saves = realSaves();
  ASSERT_GE(saves.size(), 30u);
  std::set<int> placedModes;
  for (const Save& s : saves)
    if (recordOf(s.text).winnersList.size() > 0) placedModes.insert(s.players);
  EXPECT_EQ(placedModes, (std::set<int>{3, 4})) << "saves with a finished colour are among those damaged";

  Tally tally;
  int mutations = 0, refused = 0, boards = 0;
  std::set<std::string> read;  // the records read so far, by their text
  std::set<std::string> thoroughModes;
  rt::Generator g(0xD0A6E);
  for (const Save& save : saves) {
    // The first save of each mode is damaged thoroughly, the others by a sample of each kind.
    const std::string mode = save.where.substr(0, save.where.find(", seed"));
    const bool thorough = thoroughModes.insert(mode).second;
    std::vector<std::pair<std::string, MatchRecord>> damaged, edited;
    auto judged = [&](std::vector<std::pair<std::string, MatchRecord>>& into) {
      return [&](const std::string& what, const std::string& bytes) {
        ++mutations;
        auto r = judge(save, what, bytes, tally);
        if (!r) {
          ++refused;
          return;
        }
        if (read.insert(r->text()).second) into.emplace_back(what, std::move(*r));
      };
    };
    damage(save, thorough, g, judged(damaged));
    plausibleEdits(save, g, judged(edited));
    // Every edited match is resumed on a board, and of the damaged saves that still read, a few
    // spread over the kinds of damage.
    const std::size_t stride = std::max<std::size_t>(1, damaged.size() / kDamagedBoards);
    for (std::size_t i = 0; i < damaged.size(); i += stride) edited.push_back(damaged[i]);
    for (const auto& [what, record] : edited) {
      ++boards;
      if (const std::string fault = boardFault(record); !fault.empty()) tally.fail(save.where, what, record.text(), fault);
    }
    if (tally.failures() > 40) break;
  }
  EXPECT_EQ(tally.failures(), 0);
  EXPECT_GT(mutations, 30000);
  EXPECT_GT(refused, mutations / 2) << "most damage is seen";
  EXPECT_GT(read.size(), 2000u) << "many damaged saves still describe a match";
  EXPECT_GT(boards, 700) << "and a real board resumes many of them";
}

TEST(DamagedSave, CutShortAnywhereOrMissingALineIsRefused) {
  // Every field is needed, so no strict beginning of a save, and no save less a line, is one.
  for (const Save& save : realSaves()) {
    for (std::size_t len = 0; len < save.text.size(); ++len)
      ASSERT_TRUE(std::holds_alternative<std::string>(MatchRecord::read(save.text.substr(0, len))))
          << save.where << ", cut at " << len;
    const auto lines = linesOf(save.text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      auto l = lines;
      l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
      ASSERT_TRUE(std::holds_alternative<std::string>(MatchRecord::read(joined(l)))) << save.where << ", without " << lines[i];
    }
  }
}

// --- Round trip ---

TEST(SavedMatchText, ReadsBackToTheSameRecordAndTheSameBytes) {
  for (const Save& save : realSaves()) {
    const MatchRecord r = recordOf(save.text);
    EXPECT_EQ(r.text(), save.text) << save.where;
    EXPECT_EQ(r.impossibility(), std::nullopt) << save.where;
    EXPECT_EQ(recordOf(r.text()), r) << save.where;
  }
  // A clock that no short decimal gives, and every flag set, come back exactly.
  MatchRecord r = recordOf(realSaves().back().text);
  r.clock = 1234.0 / 3.0 + 1e-9;
  for (Colour c : kColours)
    if (colourPlays(c, r.players))
      for (auto& t : r.tokens[c])
        if (t.steps == 0) t.sentHome = true;
  ASSERT_EQ(r.impossibility(), std::nullopt);
  const MatchRecord back = recordOf(r.text());
  EXPECT_EQ(back, r);
  EXPECT_EQ(back.clock, r.clock);
}

// --- Impossible matches ---

// The line of `key` given another value; a key the text lacks is added at its end, and an empty
// key with a value adds that line as it stands.
std::string edited(const std::string& text, const std::vector<std::pair<std::string, std::string>>& edits) {
  auto lines = linesOf(text);
  for (const auto& [key, value] : edits) {
    if (key.empty()) {
      lines.push_back(value);
      continue;
    }
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(key + "=", 0) == 0; });
    if (it == lines.end())
      lines.push_back(key + "=" + value);
    else
      *it = key + "=" + value;
  }
  return joined(lines);
}

// The first save of a mode, early in its match and before any colour finished: the table edits it.
const Save& firstSave(int players) {
  for (const Save& s : realSaves())
    if (s.players == players && recordOf(s.text).winnersList.empty()) return s;
  throw std::runtime_error("no save of " + std::to_string(players) + " colours");
}

TEST(ImpossibleMatch, IsRefused) {
  using Edits = std::vector<std::pair<std::string, std::string>>;
  const Edits redToPlay = {{"turn", "RED"}, {"lastRolledPlayer", "RED"}, {"currentPlayerName", "none"}};
  auto with = [&](Edits more) {
    Edits all = redToPlay;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Edits greenHome = {{"green.steps", "57 57 57 57"}, {"green.inHouse", "4"}, {"green.lastRoll", "3"}};
  auto greenHomeAnd = [&](Edits more) {
    Edits all = with(greenHome);
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::string zeros = "0000000000000000 0000000000000000 0000000000000000 0000000000000000";
  struct Case {
    const char* what;
    int players;
    Edits edits;
    bool possible;
  };
  const Case cases[] = {
      // The edits the refused cases build on are themselves a possible match.
      {"red to play", 4, with({}), true},
      {"green finished first", 4, greenHomeAnd({{"winners", "GREEN"}}), true},
      {"a token one past its path", 4, with({{"red.steps", "58 0 0 0"}}), false},
      {"a token far past its path", 4, with({{"red.steps", "0 0 0 2147483647"}}), false},
      {"a token before its yard", 4, with({{"blue.steps", "-1 0 0 0"}}), false},
      {"two places for one colour", 4, greenHomeAnd({{"winners", "GREEN GREEN"}}), false},
      {"a colour with every token home but no place", 4, greenHomeAnd({{"winners", ""}}), false},
      {"the turn with a colour that has finished", 4,
       greenHomeAnd({{"winners", "GREEN"}, {"turn", "GREEN"}, {"lastRolledPlayer", "GREEN"}}), false},
      {"a place for a colour with tokens out", 4, with({{"winners", "BLUE"}}), false},
      {"a place for a colour that does not play", 2, with({{"winners", "BLUE"}}), false},
      {"a place for no colour", 4, greenHomeAnd({{"winners", "Green"}}), false},
      {"places for all but one: the match is over", 2,
       with({{"green.steps", "57 57 57 57"}, {"green.inHouse", "4"}, {"green.lastRoll", "3"}, {"winners", "GREEN"}}), false},
      {"a colour that does not play holds the turn", 2,
       {{"turn", "BLUE"}, {"lastRolledPlayer", "BLUE"}, {"currentPlayerName", "none"}}, false},
      {"no colour holds the turn", 4, {{"turn", "NONE"}, {"lastRolledPlayer", "NONE"}}, false},
      {"the dice with another colour than the turn", 4, with({{"lastRolledPlayer", "GREEN"}}), false},
      {"a colour that does not play has moved", 3, with({{"green.steps", "0 1 0 0"}}), false},
      {"a colour that does not play has rolled", 2, with({{"yellow.lastRoll", "6"}}), false},
      {"a roll of seven", 4, with({{"red.lastRoll", "7"}}), false},
      {"a token sent home that stands on the path", 4, with({{"red.steps", "5 0 0 0"}, {"red.sentHome", "1 0 0 0"}}), false},
      {"a sent-home flag of two", 4, with({{"red.sentHome", "2 0 0 0"}}), false},
      {"a house count above its tokens home", 4, with({{"red.inHouse", "1"}}), false},
      {"a house count below its tokens home", 4, with({{"red.steps", "57 0 0 0"}, {"red.inHouse", "0"}}), false},
      {"the dice's generator all zeros", 4, with({{"dice", zeros}}), false},
      {"the choices' generator all zeros", 4, with({{"choices", zeros}}), false},
      {"a generator state that is not hex", 4,
       with({{"dice", "zzzzzzzzzzzzzzzz 0000000000000001 0000000000000001 0000000000000001"}}), false},
      {"a generator state of three words", 4, with({{"dice", "0000000000000001 0000000000000001 0000000000000001"}}), false},
      {"a generator word cut short", 4,
       with({{"dice", "000000000000001 0000000000000001 0000000000000001 0000000000000001"}}), false},
      {"version 2", 4, with({{"ludo-match", "2"}}), false},
      {"version 0", 4, with({{"ludo-match", "0"}}), false},
      {"seats of any people and computers", 4, with({{"seats", "computer person computer person"}}), true},
      {"seats of no set of colours", 4, with({{"seats", "person - person person"}}), false},
      {"every seat the computer's", 4, with({{"seats", "computer computer computer computer"}}), false},
      {"seats of 2 colours in a 4-colour match", 4, with({{"seats", "person person - -"}}), false},
      {"seats of 4 colours in a 2-colour match", 2, with({{"seats", "person person person person"}}), false},
      {"five colours", 4, with({{"players", "5"}}), false},
      {"one colour", 2, with({{"players", "1"}}), false},
      {"a level that is none", 4, with({{"level", "expert"}}), false},
      {"a token of no colour moved last", 4, with({{"currentPlayerName", "RED PLAYER V"}}), false},
      {"a token of a colour that does not play moved last", 2, with({{"currentPlayerName", "BLUE PLAYER I"}}), false},
      {"no square's name", 4, with({{"currentPlayer", ""}}), false},
      {"a square's name too long", 4, with({{"currentPlayer", std::string(33, 'S')}}), false},
      {"a clock before the match", 4, with({{"clock", "-1"}}), false},
      {"a clock of no number", 4, with({{"clock", "nan"}}), false},
      {"a clock without end", 4, with({{"clock", "inf"}}), false},
      {"a clock of centuries", 4, with({{"clock", "1e12"}}), false},
      {"an unknown line", 4, with({{"", "extra=1"}}), false},
      {"a line twice", 4, with({{"", "clock=5"}}), false},
      {"a token out of the yard without a roll", 4, with({{"red.steps", "5 0 0 0"}, {"red.lastRoll", "0"}}), false},
      // Ring square 4 for both; ring square 8, a star, for both.
      {"two colours on one square that is no star", 4,
       with({{"red.steps", "5 0 0 0"}, {"red.lastRoll", "3"}, {"blue.steps", "44 0 0 0"}, {"blue.lastRoll", "2"}}),
       false},
      {"two colours on a star", 4,
       with({{"red.steps", "9 0 0 0"}, {"red.lastRoll", "3"}, {"green.steps", "35 0 0 0"}, {"green.lastRoll", "2"}}),
       true},
  };
  for (const Case& c : cases) {
    const std::string text = edited(firstSave(c.players).text, c.edits);
    const auto read = MatchRecord::read(text);
    const auto* why = std::get_if<std::string>(&read);
    if (c.possible)
      EXPECT_EQ(why, nullptr) << c.what << " is refused: " << *why << "\n" << text;
    else
      EXPECT_TRUE(why && !why->empty()) << c.what << " is read:\n" << text;
  }
}

TEST(ImpossibleMatch, IsNamedByTheRecordItself) {
  // The record's own verdict, without its text: what the reader relies on once the fields parse.
  const MatchRecord good = recordOf(firstSave(4).text);
  ASSERT_EQ(good.impossibility(), std::nullopt);
  const std::vector<std::pair<const char*, std::function<void(MatchRecord&)>>> cases = {
      {"a token past its path", [](MatchRecord& r) { r.tokens[Colour::Blue][2].steps = MatchRecord::kPathLength + 1; }},
      {"a house count that does not match", [](MatchRecord& r) { r.inHouse[Colour::Yellow] = 2; }},
      {"no seat a person's",
       [](MatchRecord& r) {
         r.seats = {Seat::Computer, Seat::Computer, Seat::Computer, Seat::Computer};
       }},
      {"a colour placed twice",
       [](MatchRecord& r) {
         for (auto& t : r.tokens[Colour::Green]) t.steps = MatchRecord::kPathLength;
         r.inHouse[Colour::Green] = kTokensPerColour;
         r.winnersList = {"GREEN", "GREEN"};
       }},
      {"a generator that could never draw", [](MatchRecord& r) { r.dice = {}; }},
  };
  for (const auto& [what, edit] : cases) {
    MatchRecord r = good;
    edit(r);
    EXPECT_NE(r.impossibility(), std::nullopt) << what;
    EXPECT_TRUE(std::holds_alternative<std::string>(MatchRecord::read(r.text()))) << what;
  }
}

// --- Keeping a damaged save aside ---

int refusalLines(rt::HeadlessRuntime& h) {
  const auto& lines = h.log().lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("The saved match match.txt cannot be continued", 0) == 0;
  }));
}

std::optional<std::string> document(rt::HeadlessRuntime& h, const std::string& name) {
  const rt::Document doc = h.settings().readDocument(name, 1 << 22);
  if (doc.state != rt::Document::State::Read) return std::nullopt;
  return doc.text;
}

// Both stores: the one in memory of a runtime without a data folder, and the file store.
class SaveStore : public ::testing::TestWithParam<bool> {
 protected:
  rt::HeadlessRuntime& launch() {
    rt::HeadlessRuntime::Options options;
    if (GetParam()) options.dataDir = temp.path() / "data";
    headless = std::make_unique<rt::HeadlessRuntime>(gameScenes(), options);
    return *headless;
  }
  menu_test::TempDir temp;
  std::unique_ptr<rt::HeadlessRuntime> headless;
};

TEST_P(SaveStore, KeepsEachDamagedSaveAsideUnderANewNameWithOneLogLine) {
  rt::HeadlessRuntime& h = launch();
  rt::Runtime& runtime = h.runtime();
  const std::string good = firstSave(3).text;
  ASSERT_TRUE(h.settings().writeDocument("match.txt", good));
  const auto loaded = MatchSave::load(runtime);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, recordOf(good));
  EXPECT_EQ(document(h, "match.txt"), good) << "a good save stays where it is";
  EXPECT_EQ(refusalLines(h), 0);

  const std::string first = edited(good, {{"red.steps", "58 0 0 0"}});  // a token past its path
  const std::string second = good.substr(0, good.size() / 3);           // cut short
  const std::string third = good + std::string(MatchRecord::kMaxBytes, '#');
  struct Step {
    std::string bytes;
    const char* keptAs;
  };
  for (const Step& s : {Step{first, "match.txt.broken"}, Step{second, "match.txt.broken-2"}, Step{third, "match.txt.broken-3"}}) {
    SCOPED_TRACE(s.keptAs);
    const int before = refusalLines(h);
    ASSERT_TRUE(h.settings().writeDocument("match.txt", s.bytes));
    EXPECT_EQ(MatchSave::load(runtime), std::nullopt);
    EXPECT_EQ(document(h, "match.txt"), std::nullopt) << "nothing is left to continue";
    EXPECT_EQ(document(h, s.keptAs), s.bytes) << "kept as it was";
    EXPECT_EQ(refusalLines(h), before + 1);
    EXPECT_FALSE(MatchSave::continueSaved(runtime)) << "with nothing left, there is nothing to continue";
    EXPECT_EQ(refusalLines(h), before + 1) << "a save is reported once";
  }
  EXPECT_EQ(document(h, "match.txt.broken"), first) << "a later damaged save never replaces an earlier one";
  EXPECT_EQ(document(h, "match.txt.broken-2"), second);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, SaveStore, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "File" : "Memory"; });

}  // namespace
}  // namespace ludo
