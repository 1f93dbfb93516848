// The device's record: its text form and the dice's verdict.
#include "match/device_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

#include "match/fairness.h"

namespace ludo {

namespace {

// Keeps match and dice figures, stores them as key=value lines and judges whether the dice are
// fair. text writes one line per figure, and read splits such a text into a map, takes each
// expected key out of it and parses the value strictly. read returns either a complete record or a
// sentence saying what is wrong, so its caller does not get a half-filled one. The order of the
// lines does not matter to read, but a missing, repeated or unknown key refuses the text.
constexpr std::string_view kVersionKey = "ludo-record";

std::string joined(const auto& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) out.append(i ? " " : "").append(std::to_string(numbers[i]));
  return out;
}

// The number must fill the whole text: "12" gives 12, while "12x", an empty text, a negative
// number and one too large for long long give none.
std::optional<long long> count(std::string_view text) {
  long long n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
  return n;
}

std::optional<double> seconds(std::string_view text) {
  // strtod needs a terminated string, which a string_view does not promise, hence the copy. It
  // also accepts "nan" and "inf", so isfinite has to turn those away.
  const std::string s(text);
  char* end = nullptr;
  const double x = std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(x) || x < 0) return std::nullopt;
  return x;
}

template <std::size_t N>
bool counts(std::string_view text, std::array<long long, N>& into) {
  // Exactly N numbers with single blanks between them are accepted. A doubled or trailing blank
  // leaves an empty piece, which count refuses. On failure the array may already be partly
  // written, so the caller must drop it.
  std::size_t i = 0;
  while (true) {
    const std::size_t blank = std::min(text.find(' '), text.size());
    const auto n = count(text.substr(0, blank));
    if (!n || i >= N) return false;
    into[i++] = *n;
    if (blank == text.size()) break;
    text.remove_prefix(blank + 1);
  }
  return i == N;
}

std::string secondsText(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", s);
  return buffer;
}

}  // namespace

std::size_t DeviceRecord::rowOf(const Seats& seats, std::string_view level) {
  const std::string_view mode = modeName(seats);
  // Matches among friends share row 0 whatever the level; the other modes have a row for each
  // level.
  if (mode == "friends") return 0;
  const std::string key = std::string(mode) + "." + std::string(level);
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (kRows[i].key == key) return i;
  return mode == "computer" ? 2 : 5;  // a level that is none counts as medium
}

// The start value 0LL also sets the type of the sum; a plain 0 would add up in int.
long long DeviceRecord::rolls() const { return std::accumulate(faces.begin(), faces.end(), 0LL); }
long long DeviceRecord::totalPlayed() const { return std::accumulate(played.begin(), played.end(), 0LL); }
long long DeviceRecord::totalFinished() const { return std::accumulate(finished.begin(), finished.end(), 0LL); }

std::string withThousands(long long n, std::string_view separator) {
  const std::string digits = std::to_string(n);
  std::string out;
  // For 1234567 the separator goes in at i = 1 and i = 4, where 6 and 3 digits remain, giving
  // 1,234,567 with a comma. The test for '-' keeps -123456 from becoming -,123,456.
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator before every group of three digits from the right.
    if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

DeviceRecord::DiceVerdict DeviceRecord::dice() const {
  DiceVerdict v;
  v.rolls = rolls();
  // With too few rolls the verdict carries only their number, and its other fields keep their
  // defaults.
  if (v.rolls < kRollsToJudge) return v;
  const auto [low, high] = std::minmax_element(faces.begin(), faces.end());
  const auto percent = [n = v.rolls](long long k) {
    return static_cast<int>(std::lround(100.0 * static_cast<double>(k) / static_cast<double>(n)));
  };
  v.lowPercent = percent(*low);
  v.highPercent = percent(*high);
  // Of faces that came up equally often, the lowest.
  v.commonest = static_cast<int>(std::max_element(faces.begin(), faces.end()) - faces.begin()) + 1;
  v.kind = chiSquareUniform(faces).rejected ? DiceVerdict::Kind::Unfair : DiceVerdict::Kind::Fair;
  return v;
}

std::string DeviceRecord::text() const {
  std::string out;
  auto line = [&out](std::string_view key, const std::string& value) { out.append(key).append("=").append(value).append("\n"); };
  line(kVersionKey, std::to_string(kVersion));
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    line("played." + std::string(kRows[i].key), std::to_string(played[i]));
    line("finished." + std::string(kRows[i].key), std::to_string(finished[i]));
  }
  line("places", joined(places));
  line("captures.made", std::to_string(capturesMade));
  line("captures.suffered", std::to_string(capturesSuffered));
  line("longest", secondsText(longestSeconds));
  // One decimal is kept, so 83.46 seconds reads back as 83.5. Rounding cannot put the shortest
  // above the longest, which read would refuse.
  line("shortest", secondsText(shortestSeconds));
  line("faces", joined(faces));
  return out;
}

std::variant<DeviceRecord, std::string> DeviceRecord::read(std::string_view text) {
  if (text.size() > kMaxBytes) return std::string("it is larger than a record");
  std::map<std::string, std::string, std::less<>> values;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view l = text.substr(0, end);
    // The last line may lack its newline, so the cut is capped at the text's end.
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t eq = l.find('=');
    if (eq == std::string_view::npos) return "it has a line without \"=\"";
    if (!values.emplace(std::string(l.substr(0, eq)), std::string(l.substr(eq + 1))).second)
      return "it has two lines \"" + std::string(l.substr(0, eq)) + "\"";
  }
  // Taking a value also erases its key, so whatever is left in the map at the end is a line that
  // read does not know.
  auto take = [&values](std::string_view key) -> std::optional<std::string> {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    std::string value = std::move(it->second);
    values.erase(it);
    return value;
  };
  auto missing = [](std::string_view key) { return "its line \"" + std::string(key) + "\" is missing or wrong"; };
  // This comes before the other keys, so a different set of lines is reported as another version,
  // not as a missing line. A text without the version line gets the same answer.
  if (take(kVersionKey) != std::to_string(kVersion)) return std::string("it is of another version");
  DeviceRecord r;
  for (std::size_t i = 0; i < kRows.size(); ++i)
    for (auto [prefix, field] : {std::pair<std::string_view, long long*>{"played.", &r.played[i]}, {"finished.", &r.finished[i]}}) {
      const std::string key = std::string(prefix) + std::string(kRows[i].key);
      const auto value = take(key);
      const auto n = value ? count(*value) : std::nullopt;
      if (!n) return missing(key);
      *field = *n;
    }
  for (auto [key, field] : {std::pair<std::string_view, long long*>{"captures.made", &r.capturesMade}, {"captures.suffered", &r.capturesSuffered}}) {
    const auto value = take(key);
    const auto n = value ? count(*value) : std::nullopt;
    if (!n) return missing(key);
    *field = *n;
  }
  for (auto [key, field] : {std::pair<std::string_view, double*>{"longest", &r.longestSeconds}, {"shortest", &r.shortestSeconds}}) {
    const auto value = take(key);
    const auto s = value ? seconds(*value) : std::nullopt;
    if (!s) return missing(key);
    *field = *s;
  }
  if (const auto v = take("places"); !v || !counts(*v, r.places)) return missing("places");
  if (const auto v = take("faces"); !v || !counts(*v, r.faces)) return missing("faces");
  if (!values.empty()) return "it has an unknown line \"" + values.begin()->first + "\"";
  // Numbers that parse can still contradict each other. Each row is compared by itself, since the
  // totals could hide one bad row behind another.
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (r.finished[i] > r.played[i]) return "it finished more matches than it played";
  if (r.shortestSeconds > r.longestSeconds) return std::string("its shortest match is longer than its longest");
  return r;
}

}  // namespace ludo
