// Writing match events as JSON Lines by hand: a match produces thousands of them, and a general
// JSON library costs more per line than the rest of the simulation.
#include "sim/match_event.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace ludo {

namespace {

// Turns one event into one line of JSON, appended to a string the caller owns. appendJsonLine
// writes the members that open a line, then switches on the event's type and adds only those that
// type uses, while small helpers write the keys, strings, numbers and lists. The helpers share no
// state but that string and only add to its end, so members appear in call order and several
// events can be gathered in one buffer.
void appendEscaped(std::string_view text, std::string& out) {
  out += '"';
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the test for
    // control characters below; as unsigned it is 195 and is copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          std::array<char, 8> buf{};
          std::snprintf(buf.data(), buf.size(), "\\u%04x", c);
          out += buf.data();
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

template <class Number>
void appendNumber(Number n, std::string& out) {
  std::array<char, 32> buf{};
  // A 64-bit integer needs at most 20 characters, so the buffer cannot run out and the error code
  // is not looked at. to_chars writes no terminator, hence the append up to `end`.
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), n);
  out.append(buf.data(), end);
}

// Frames are 1/30 s apart, so milliseconds tell every frame apart.
void appendSeconds(double t, std::string& out) {
  std::array<char, 32> buf{};
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // Older libc++ (the browser toolchain's) has no floating-point to_chars; printf rounds alike.
  const int n = std::snprintf(buf.data(), buf.size(), "%.3f", t);
  // A failed snprintf returns a negative count, which would turn into a huge size without the
  // clamp.
  out.append(buf.data(), static_cast<std::size_t>(std::max(n, 0)));
#else
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), t, std::chars_format::fixed, 3);
  out.append(buf.data(), end);
#endif
}

// The leading comma means a member must already stand before this one. The name is not escaped, so
// pass plain literals.
void key(std::string_view name, std::string& out) {
  out += ",\"";
  out += name;
  out += "\":";
}

void appendNames(const std::vector<std::string>& names, std::string& out) {
  out += '[';
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The comma goes before every name but the first, so an empty list gives [].
    if (i) out += ',';
    appendEscaped(names[i], out);
  }
  out += ']';
}

}  // namespace

const char* typeName(MatchEvent::Type type) {
  switch (type) {
    case MatchEvent::Type::Start:
      return "start";
    case MatchEvent::Type::Turn:
      return "turn";
    case MatchEvent::Type::Roll:
      return "roll";
    case MatchEvent::Type::Movable:
      return "movable";
    case MatchEvent::Type::Move:
      return "move";
    case MatchEvent::Type::Capture:
      return "capture";
    case MatchEvent::Type::Log:
      return "log";
    case MatchEvent::Type::End:
      return "end";
  }
  // Reached only by a value outside the enumeration. With no default label above, a compiler can
  // warn when a new type lacks its case.
  return "unknown";
}

void appendJsonLine(const MatchEvent& e, std::string& out) {
  // The first member is written out here because key() would put a comma after the brace. A roll
  // of 6 by RED in match 3 at 1.5 s gives
  // {"match":3,"t":1.500,"type":"roll","colour":"RED","value":6}.
  out += "{\"match\":";
  appendNumber(e.match, out);
  key("t", out);
  appendSeconds(e.t, out);
  key("type", out);
  out += '"';
  out += typeName(e.type);
  out += '"';
  switch (e.type) {
    case MatchEvent::Type::Start:
      key("players", out);
      appendNumber(e.players, out);
      key("mode", out);
      appendEscaped(e.mode, out);
      if (!e.seats.empty()) {
        key("seats", out);
        appendEscaped(e.seats, out);
      }
      key("level", out);
      appendEscaped(e.level, out);
      key("seed", out);
      appendNumber(e.seed, out);
      break;
    case MatchEvent::Type::Turn:
      key("colour", out);
      appendEscaped(e.colour, out);
      break;
    case MatchEvent::Type::Roll:
      key("colour", out);
      appendEscaped(e.colour, out);
      key("value", out);
      appendNumber(e.value, out);
      break;
    case MatchEvent::Type::Movable:
      key("colour", out);
      appendEscaped(e.colour, out);
      key("tokens", out);
      appendNames(e.names, out);
      break;
    case MatchEvent::Type::Move:
      key("token", out);
      appendEscaped(e.token, out);
      key("from", out);
      appendNumber(e.from, out);
      key("to", out);
      appendNumber(e.to, out);
      break;
    case MatchEvent::Type::Capture:
      key("token", out);
      appendEscaped(e.token, out);
      key("from", out);
      // Only the step the token was taken from is written; `to` is not used for a capture.
      appendNumber(e.from, out);
      break;
    case MatchEvent::Type::Log:
      key("text", out);
      appendEscaped(e.text, out);
      break;
    case MatchEvent::Type::End:
      key("winners", out);
      appendNames(e.names, out);
      break;
  }
  out += "}\n";
}

}  // namespace ludo
