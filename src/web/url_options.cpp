// Reading the address's options: percent-decoding, then the command line's checks.
#include "web/url_options.h"

#include <charconv>
#include <vector>

namespace ludo {
namespace {

// Turns an address's query into launch options in stages: the text is cut into pairs, each key and
// value is decoded, then each pair is checked alone and finally the options are checked against
// each other. Problems do not stop the loop, but only the first is kept. The caller gets either
// the complete set or default options with one error line, never a partly applied address.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An escape needs two hex digits after the percent sign; otherwise the sign is copied as it
// stands. So "a+b%20c" gives "a b c", while "50%" and "%zz" stay unchanged.
std::string decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      // Skips the two digits; the loop's own step then passes the percent sign.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

struct Pair {
  std::string key, value;
  bool hasValue = false;
};

std::vector<Pair> splitQuery(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::vector<Pair> pairs;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (item.empty()) continue;
    // Cut before decoding, so an escaped "%26" or "%3D" stays inside its key or value instead of
    // splitting it. Only the first "=" separates: "a=b=c" has the value "b=c".
    const std::size_t eq = item.find('=');
    Pair p;
    p.key = decode(item.substr(0, eq));
    if (eq != std::string_view::npos) {
      p.value = decode(item.substr(eq + 1));
      p.hasValue = true;
    }
    pairs.push_back(std::move(p));
  }
  return pairs;
}

}  // namespace

UrlOptions parseUrlOptions(std::string_view query) {
  UrlOptions result;
  LaunchOptions& o = result.options;
  std::string mode;
  auto fail = [&result](std::string message) {
    // Later messages are ignored, so the line names the first problem in the address's order.
    if (result.error.empty()) result.error = std::move(message);
  };
  for (const Pair& p : splitQuery(query)) {
    if (p.key == "players") {
      if (p.value == "2" || p.value == "3" || p.value == "4")
        o.players = p.value[0] - '0';
      else
        fail("players=" + p.value + " is not 2, 3 or 4");
    } else if (p.key == "mode") {
      if (p.value == "friends" || p.value == "computer")
        mode = p.value;
      else
        fail("mode=" + p.value + " is not friends or computer");
    } else if (p.key == "seats") {
      const ReadSeats read = readSeats(p.value);
      if (read.seats)
        o.seats = *read.seats;
      else
        fail("seats=" + p.value + ": " + read.problem);
    } else if (p.key == "seed") {
      std::uint64_t seed = 0;
      const char* end = p.value.data() + p.value.size();
      const auto [ptr, ec] = std::from_chars(p.value.data(), end, seed);
      // Parsing stops at the first character that is no digit, so "7x" is caught by ptr != end;
      // "-1" and a number too large for 64 bits are caught by ec.
      if (p.value.empty() || ec != std::errc{} || ptr != end)
        fail("seed=" + p.value + " is not a whole number from 0 up");
      else
        o.seed = seed;
    } else if (p.key == "autoplay") {
      if (!p.hasValue || p.value.empty() || p.value == "1" || p.value == "true")
        o.autoplay = true;
      else if (p.value != "0" && p.value != "false")
        fail("autoplay=" + p.value + " is not 1 or 0");
    } else if (p.key == "continue") {
      if (!p.hasValue || p.value.empty() || p.value == "1" || p.value == "true")
        o.resume = true;
      else if (p.value != "0" && p.value != "false")
        fail("continue=" + p.value + " is not 1 or 0");
    } else if (p.key == "lang") {
      // As --lang: a code the game does not speak is said once the language is chosen.
      o.language = p.value;
    } else if (p.key == "ads") {
      if (p.value == "offline" || p.value == "house")
        o.houseAds = p.value == "house";
      else
        fail("ads=" + p.value + " is not offline or house");
    } else {
      fail("unknown option " + p.key + " (players, mode, seats, seed, autoplay, continue, lang, ads)");
    }
  }
  // Seats equal to the default count as not given, just as 0 players does below.
  const bool seats = o.seats != Seats{};
  if (result.error.empty() && seats && (o.players != 0 || !mode.empty()))
    fail("seats says which colours play and who moves them: no players or mode");
  if (result.error.empty() && o.resume && (o.players != 0 || seats)) fail("continue goes on with the saved match: no players");
  // True when exactly one of the two is given: "players=4" alone compares true with false and
  // fails, while both or neither pass.
  if (result.error.empty() && !seats && (o.players != 0) != !mode.empty())
    fail(o.players ? "players needs mode=friends or mode=computer" : "mode needs players=2, 3 or 4");
  if (!result.error.empty()) {
    // Drops the options that were read correctly too, such as a valid seed or lang beside a bad
    // mode.
    result.options = LaunchOptions{};
    return result;
  }
  o.vsComputer = mode == "computer";
  // Runs after the mode line because mode is empty here, and the seats themselves decide both
  // figures.
  if (seats) {
    o.players = playersOf(o.seats).value_or(0);
    o.vsComputer = anyComputer(o.seats);
  }
  return result;
}

}  // namespace ludo
