// The match record's text form and the checks that a record read back describes a real match.
#include "match/match_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "match/board_tables.h"
#include "menu/main_menu_script.h"

namespace ludo {

namespace {

// Turns a match into lines of text and back, and refuses any text that is not a match the rules
// allow. Writing puts the version line first and every field after it. Reading gathers the lines
// by key, takes each expected key out once, parses its value into a fresh record, and ends with
// the same rule checks that can be run on a record by itself. Each failure comes back as a
// sentence giving the reason, so a caller gets either a complete record or an explanation, never a
// half-filled record.
constexpr std::string_view kVersionKey = "ludo-match";
// The longest square name a board has ("Yellow Home 5"), with room to spare.
constexpr std::size_t kLongestSquareName = 32;
// Longer than any match lasts by far (the simulator gives one up after six hours).
constexpr double kLongestClock = 1e7;

// The shared ring of 52 squares, counted clockwise from red's start: a colour's path runs over
// 51 of them from its own start (a quarter of the ring on for each quarter turn of the board:
// red 0, green 26, blue 13, yellow 39) before it turns home. Its start square and the one 8
// further on are stars, where tokens of several colours may stand.
constexpr int kRingLength = 52;
// Steps 1 to 51 lie on the ring; on a path of 57 that leaves 52 to 56 for the home column and 57
// for the house.
constexpr int kRingSteps = 51;
constexpr int kStarAfterStart = 8;

// The ring square a token stands on, or none off the ring (yard, home column, house).
std::optional<int> ringSquare(Colour colour, int steps) {
  // Steps count from 1 on the start square, hence the minus one below. Green at 30 steps gives (26
  // + 29) % 52 = 3, the same square as red at 4 steps.
  if (steps < 1 || steps > kRingSteps) return std::nullopt;
  const int start = colourFacts(colour).quarterTurns * kRingLength / 4;
  return (start + steps - 1) % kRingLength;
}

bool star(int ringIndex) {
  // The ring repeats every 13 squares, so one test covers all four quarters: square 21 has offset
  // 8 and is a star.
  const int offset = ringIndex % (kRingLength / 4);
  return offset == 0 || offset == kStarAfterStart;
}

// The words of a value, split at single blanks.
std::vector<std::string_view> words(std::string_view value) {
  // The words are views into the caller's text, which must outlive them. An empty value gives no
  // words, two blanks in a row give an empty word between them, and a single blank at the end adds
  // nothing.
  std::vector<std::string_view> out;
  while (!value.empty()) {
    const auto blank = value.find(' ');
    out.push_back(value.substr(0, blank));
    if (blank == std::string_view::npos) break;
    value.remove_prefix(blank + 1);
  }
  return out;
}

// Accepts a value only when the number uses up the whole text: "12x", " 12", "+12", an empty text
// and a number too large for the type all give none.
template <class Number>
std::optional<Number> number(std::string_view text, int base = 10) {
  Number n{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

// Only plain ASCII from blank to tilde passes, so a tab or a carriage return makes a line damaged.
// Bytes above 0x7f fail whether char is signed or not.
bool printable(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// Each word is padded with zeros to 16 hex digits, the exact width the reader demands.
std::string generatorText(const rt::Generator::State& state) {
  std::string out;
  for (std::size_t i = 0; i < state.size(); ++i) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%s%016llx", i ? " " : "", static_cast<unsigned long long>(state[i]));
    out += buf;
  }
  return out;
}

std::optional<rt::Generator::State> generatorState(std::string_view value) {
  const auto parts = words(value);
  rt::Generator::State state{};
  if (parts.size() != state.size()) return std::nullopt;
  for (std::size_t i = 0; i < state.size(); ++i) {
    // The fixed width catches a word that lost digits, which would otherwise still parse as a
    // smaller number.
    if (parts[i].size() != 16) return std::nullopt;
    const auto n = number<std::uint64_t>(parts[i], 16);
    if (!n) return std::nullopt;
    state[i] = *n;
  }
  // Well-formed digits are not enough: the generator itself must accept the state.
  if (!rt::Generator::fromState(state)) return std::nullopt;
  return state;
}

// Four whole numbers, one per token.
template <class Each>
bool fourNumbers(std::string_view value, Each&& each) {
  const auto parts = words(value);
  if (parts.size() != kTokensPerColour) return false;
  for (std::size_t t = 0; t < parts.size(); ++t) {
    // Values are handed on as they are parsed, so a bad third number leaves the first two already
    // stored. Callers must drop the record when this returns false.
    const auto n = number<int>(parts[t]);
    if (!n) return false;
    each(t, *n);
  }
  return true;
}

}  // namespace

bool MatchRecord::againstComputer() const {
  return anyComputer(seats);
}

int MatchRecord::place(Colour colour) const {
  const auto it = std::find(winnersList.begin(), winnersList.end(), colourName(colour));
  // With GREEN and RED in the list, RED is at index 1 and gets place 2.
  return it == winnersList.end() ? 0 : static_cast<int>(it - winnersList.begin()) + 1;
}

std::string MatchRecord::summary() const {
  return std::to_string(players) + " colours " + seatsSummary(seats) + " · " + playerTurn + " to roll";
}

// Every key written here must also be taken in read, which refuses both a key it lacks and one it
// does not know. Only the version line has a fixed position.
std::string MatchRecord::text() const {
  std::string out;
  auto line = [&out](std::string_view key, std::string_view value) {
    out.append(key).append("=").append(value).append("\n");
  };
  line(kVersionKey, std::to_string(kVersion));
  line("players", std::to_string(players));
  line("seats", seatsText(seats, ' '));
  line("level", level);
  line("turn", playerTurn);
  line("lastRolledPlayer", lastRolledPlayer);
  line("currentPlayer", currentPlayer);
  line("currentPlayerName", currentPlayerName);
  std::string winners;
  // With no finishers the line is still written, with an empty value, because read requires the
  // key.
  for (std::size_t i = 0; i < winnersList.size(); ++i) winners.append(i ? " " : "").append(winnersList[i]);
  line("winners", winners);
  for (Colour c : kColours) {
    const std::string name(colourFacts(c).lower);
    std::string steps, home;
    for (std::size_t t = 0; t < kTokensPerColour; ++t) {
      steps.append(t ? " " : "").append(std::to_string(tokens[c][t].steps));
      home.append(t ? " " : "").append(tokens[c][t].sentHome ? "1" : "0");
    }
    line(name + ".steps", steps);
    line(name + ".sentHome", home);
    line(name + ".inHouse", std::to_string(inHouse[c]));
    line(name + ".lastRoll", std::to_string(lastRoll[c]));
  }
  // Seventeen digits give the very same double back.
  char clockText[32];
  std::snprintf(clockText, sizeof clockText, "%.17g", clock);
  line("clock", clockText);
  line("dice", generatorText(dice));
  line("choices", generatorText(choices));
  return out;
}

std::variant<MatchRecord, std::string> MatchRecord::read(std::string_view text) {
  if (text.empty()) return std::string("it is empty");
  if (text.size() > kMaxBytes) return "it is larger than " + std::to_string(kMaxBytes) + " bytes";
  // The map keeps its own copies of keys and values. The transparent comparison lets take look up
  // a string_view directly.
  std::map<std::string, std::string, std::less<>> values;
  // This counter hides the function template of the same name, so the calls further down are
  // written ludo::number.
  int number = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    ++number;
    const auto end = rest.find('\n');
    // The last line needs its newline too, which is how a text broken off in the middle of a line
    // is noticed.
    if (end == std::string_view::npos) return "line " + std::to_string(number) + " is cut short";
    const std::string_view l = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    // The first equals sign splits the line, so a value may contain more of them. An empty value
    // is allowed, an empty key is not.
    const auto eq = l.find('=');
    if (eq == std::string_view::npos || eq == 0 || !printable(l))
      return "line " + std::to_string(number) + " is damaged";
    const std::string_view key = l.substr(0, eq);
    if (number == 1 && key != kVersionKey) return std::string("it is not a saved match");
    if (!values.emplace(std::string(key), std::string(l.substr(eq + 1))).second)
      return "line " + std::to_string(number) + " repeats \"" + std::string(key) + "\"";
  }
  // Taking a key removes it from the map, so whatever remains after all fields are read is
  // unknown.
  auto take = [&values](std::string_view key) -> std::optional<std::string> {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    std::string value = std::move(it->second);
    values.erase(it);
    return value;
  };
  auto missing = [](std::string_view key) {
    std::string why = "\"";
    return why.append(key).append("\" is missing or damaged");
  };

  const auto version = take(kVersionKey);
  // Compared as text and before any other field, so a record of another version is reported as
  // such and not as one with missing keys.
  if (version != std::to_string(kVersion)) return "it is of version " + version.value_or("?") + ", not " + std::to_string(kVersion);

  MatchRecord r;
  const auto players = take("players");
  const auto playerCount = players ? ludo::number<int>(*players) : std::nullopt;
  if (!playerCount) return missing("players");
  r.players = *playerCount;

  const auto seats = take("seats");
  // The words point into seats, which therefore has to stay alive through the loop.
  const auto seatWords = seats ? words(*seats) : std::vector<std::string_view>{};
  if (seatWords.size() != kColourCount) return missing("seats");
  for (std::size_t c = 0; c < seatWords.size(); ++c) {
    const auto seat = seatNamed(seatWords[c]);
    if (!seat) return missing("seats");
    r.seats[c] = *seat;
  }
  // These five are taken over as they stand; whether their values make sense is decided in
  // impossibility.
  for (auto [key, field] : {std::pair<std::string_view, std::string*>{"level", &r.level},
                            {"turn", &r.playerTurn},
                            {"lastRolledPlayer", &r.lastRolledPlayer},
                            {"currentPlayer", &r.currentPlayer},
                            {"currentPlayerName", &r.currentPlayerName}}) {
    auto value = take(key);
    if (!value) return missing(key);
    *field = std::move(*value);
  }
  const auto winners = take("winners");
  if (!winners) return missing("winners");
  for (std::string_view w : words(*winners)) r.winnersList.emplace_back(w);

  for (Colour c : kColours) {
    const std::string name(colourFacts(c).lower);
    auto& tokens = r.tokens[c];
    const auto steps = take(name + ".steps");
    if (!steps || !fourNumbers(*steps, [&](std::size_t t, int n) { tokens[t].steps = n; }))
      return missing(name + ".steps");
    const auto home = take(name + ".sentHome");
    // The callback cannot stop fourNumbers, so a flag such as 2 is remembered here and refused
    // afterwards.
    bool flagsOk = true;
    if (!home || !fourNumbers(*home, [&](std::size_t t, int n) {
          flagsOk = flagsOk && (n == 0 || n == 1);
          tokens[t].sentHome = n == 1;
        }) || !flagsOk)
      return missing(name + ".sentHome");
    const auto inHouse = take(name + ".inHouse");
    const auto inHouseCount = inHouse ? ludo::number<int>(*inHouse) : std::nullopt;
    if (!inHouseCount) return missing(name + ".inHouse");
    r.inHouse[c] = *inHouseCount;
    const auto roll = take(name + ".lastRoll");
    const auto rollValue = roll ? ludo::number<int>(*roll) : std::nullopt;
    if (!rollValue) return missing(name + ".lastRoll");
    r.lastRoll[c] = *rollValue;
  }

  const auto clock = take("clock");
  if (!clock) return missing("clock");
  {
    char* end = nullptr;
    const std::string digits = *clock;
    r.clock = std::strtod(digits.c_str(), &end);
    // For an empty text strtod stops at the start, which is also the end, so emptiness needs its
    // own test. Words like "inf" and "nan" do parse and are turned away by the finiteness check in
    // impossibility.
    if (digits.empty() || end != digits.c_str() + digits.size()) return missing("clock");
  }
  for (auto [key, field] : {std::pair<std::string_view, rt::Generator::State*>{"dice", &r.dice}, {"choices", &r.choices}}) {
    const auto value = take(key);
    const auto state = value ? generatorState(*value) : std::nullopt;
    if (!state) return missing(key);
    *field = *state;
  }
  if (!values.empty()) return "it has an unknown line \"" + values.begin()->first + "\"";
  // Runs last because its checks compare fields with one another and need them all filled.
  if (auto impossible = r.impossibility()) return *impossible;
  return r;
}

// The order matters: the number of colours is settled before asking who plays, and the house
// counts are verified before the places and the turn rely on them.
std::optional<std::string> MatchRecord::impossibility() const {
  if (players < 2 || players > 4) return "it has " + std::to_string(players) + " colours";
  if (playersOf(seats) != players) return std::string("its seats are not those of a match of its colours");
  if (!MainMenuScript::levelValue(level)) return "its level \"" + level + "\" is no level";

  for (Colour c : kColours) {
    const std::string_view name = colourName(c);
    const bool plays = colourPlays(c, players);
    // The stored count must equal a recount: steps of 57, 57, 12 and 0 call for an inHouse of 2.
    int home = 0;
    for (const Token& t : tokens[c]) {
      if (t.steps < 0 || t.steps > kPathLength) return std::string(name) + " has a token past its path";
      if (!plays && (t.steps != 0 || t.sentHome)) return std::string(name) + " does not play but has moved";
      if (t.sentHome && t.steps != 0) return std::string(name) + " has a token sent home that is not in its yard";
      if (t.steps == kPathLength) ++home;
    }
    if (inHouse[c] != home) return std::string(name) + "'s house count is not its tokens in the house";
    if (lastRoll[c] < 0 || lastRoll[c] > 6 || (!plays && lastRoll[c] != 0))
      return std::string(name) + "'s last roll is no roll";
    // Only a roll brings a token out of the yard.
    const bool leftYard =
        std::any_of(tokens[c].begin(), tokens[c].end(), [](const Token& t) { return t.steps > 0 || t.sentHome; });
    // A captured token is back at 0 steps, but its sentHome flag still proves that it once left
    // the yard.
    if (leftYard && lastRoll[c] == 0) return std::string(name) + " has moved without a roll";
  }
  // A token that ends its move where another colour's stands sends it home, but on a star.
  for (Colour a : kColours)
    for (Colour b : kColours) {
      // Looks at each pair of colours once and never at a colour with itself, so tokens of one
      // colour may share a square.
      if (b <= a) continue;
      for (const Token& ta : tokens[a])
        for (const Token& tb : tokens[b]) {
          const auto sa = ringSquare(a, ta.steps), sb = ringSquare(b, tb.steps);
          // Two tokens off the ring both give none and would compare equal, so the first must
          // really have a square. Red at 4 and green at 30 steps clash on square 3; red at 9 and
          // blue at 48 may share the star at 8.
          if (sa && sa == sb && !star(*sa))
            return std::string(colourName(a)) + " and " + std::string(colourName(b)) +
                   " share a square that is no star";
        }
    }

  for (std::size_t i = 0; i < winnersList.size(); ++i) {
    const auto c = colourNamed(winnersList[i]);
    if (!c || !colourPlays(*c, players)) return "\"" + winnersList[i] + "\" has a place but does not play";
    if (inHouse[*c] != kTokensPerColour) return winnersList[i] + " has a place without all its tokens home";
    // Searches only the entries before this one; finding nothing returns the end of that range, so
    // any other result is a repeat.
    if (std::find(winnersList.begin(), winnersList.begin() + static_cast<std::ptrdiff_t>(i), winnersList[i]) !=
        winnersList.begin() + static_cast<std::ptrdiff_t>(i))
      return winnersList[i] + " has two places";
  }
  // A colour is given its place in the hand-over in which its last token comes home.
  for (Colour c : kColours)
    if (inHouse[c] == kTokensPerColour && place(c) == 0)
      return std::string(colourName(c)) + " has all its tokens home but no place";
  // The match ends when all colours but one have finished.
  if (static_cast<int>(winnersList.size()) >= players - 1) return std::string("the match is over");

  const auto turn = colourNamed(playerTurn);
  if (!turn || !colourPlays(*turn, players)) return "the turn is with \"" + playerTurn + "\", which does not play";
  if (inHouse[*turn] == kTokensPerColour) return "the turn is with " + playerTurn + ", which has finished";
  if (lastRolledPlayer != playerTurn) return std::string("the dice was not handed to the colour whose turn it is");
  // "none" stands for no token; any other name must be a token of a colour that plays.
  if (currentPlayerName != "none") {
    const auto mover = tokenOf(currentPlayerName);
    if (!mover || !colourPlays(mover->colour, players)) return "\"" + currentPlayerName + "\" is no token of the match";
  }
  // Checked only for the form of a name, not against the squares of a board.
  if (currentPlayer.empty() || currentPlayer.size() > kLongestSquareName || !printable(currentPlayer))
    return std::string("\"currentPlayer\" is no square's name");
  // NaN passes both range comparisons, so the finiteness test is needed as well. The upper limit
  // is about 115 days.
  if (!std::isfinite(clock) || clock < 0 || clock > kLongestClock) return std::string("its clock is not a match's");
  // Read has already tested both states, but a record built in another way reaches this check
  // without that.
  if (!rt::Generator::fromState(dice) || !rt::Generator::fromState(choices))
    return std::string("a generator's state is one no generator has");
  return std::nullopt;
}

}  // namespace ludo
