// Runs of one script and direction, and their order on a line.
#include "runtime/sdl/text_runs.h"

#include <algorithm>

namespace rt::sdl {
namespace {

// One code point from `text` at `at`, which it moves past; a broken sequence reads as U+FFFD.
char32_t next(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return 0xFFFD;
  }
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = byte(at + static_cast<std::size_t>(i));
    if ((b >> 6) != 0x2) {
      ++at;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return c;
}

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

Script scriptOf(CharacterClass k) {
  switch (k) {
    case CharacterClass::Devanagari:
      return Script::Devanagari;
    case CharacterClass::Bengali:
      return Script::Bengali;
    case CharacterClass::Arabic:
      return Script::Arabic;
    default:
      return Script::Latin;
  }
}

}  // namespace

CharacterClass classify(char32_t c) {
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
      (c >= 0xFE70 && c <= 0xFEFF))
    return isDigit(c) ? CharacterClass::Neutral : CharacterClass::Arabic;
  if (c >= 0x0900 && c <= 0x097F) return CharacterClass::Devanagari;
  if (c >= 0x0980 && c <= 0x09FF) return CharacterClass::Bengali;
  // Joiners and the dotted circle belong to the letters around them.
  if (c == 0x200C || c == 0x200D) return CharacterClass::Neutral;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7))
    return CharacterClass::Latin;
  return CharacterClass::Neutral;
}

bool needsScripts(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = next(text, at);
    const CharacterClass k = classify(c);
    if (k != CharacterClass::Neutral && k != CharacterClass::Latin) return true;
  }
  return false;
}

TextLine splitRuns(std::string_view line, const ProvidesGlyph& provides) {
  TextLine out;
  // The line's direction is that of its first letter.
  for (std::size_t at = 0; at < line.size();) {
    const CharacterClass k = classify(next(line, at));
    if (k == CharacterClass::Neutral) continue;
    out.rightToLeft = k == CharacterClass::Arabic;
    break;
  }
  std::vector<TextRun> runs;  // in reading order
  bool runHasLetter = false;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t from = at;
    const char32_t c = next(line, at);
    const std::string_view bytes = line.substr(from, at - from);
    CharacterClass k = classify(c);
    // Digits inside a right-to-left line run left to right, in the Latin font.
    if (out.rightToLeft && isDigit(c)) k = CharacterClass::Latin;
    if (k == CharacterClass::Neutral) {
      // A sign goes with the run before it when that run's font has it.
      if (!runs.empty() && provides(runs.back().script, c)) {
        runs.back().text.append(bytes);
      } else {
        runs.push_back({std::string(bytes), Script::Latin, false});
        runHasLetter = false;
      }
      continue;
    }
    const Script script = scriptOf(k);
    const bool rtl = k == CharacterClass::Arabic;
    if (!runs.empty() && runs.back().script == script && runs.back().rightToLeft == rtl) {
      runs.back().text.append(bytes);
    } else if (!runs.empty() && !runHasLetter) {
      // Signs before the first letter of a run join it where its font has them all.
      TextRun& signs = runs.back();
      bool all = true;
      for (std::size_t i = 0; i < signs.text.size() && all;) all = provides(script, next(signs.text, i));
      if (all) {
        signs.script = script;
        signs.rightToLeft = rtl;
        signs.text.append(bytes);
      } else {
        runs.push_back({std::string(bytes), script, rtl});
      }
    } else {
      runs.push_back({std::string(bytes), script, rtl});
    }
    runHasLetter = true;
  }
  if (out.rightToLeft) {
    // Spaces between a left-to-right run and the right-to-left one after it belong to the
    // line's own direction, so they stay between the two once the runs are turned round.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
      if (runs[i].rightToLeft || !runs[i + 1].rightToLeft) continue;
      const std::size_t kept = runs[i].text.find_last_not_of(' ') + 1;
      if (kept == 0 || kept == runs[i].text.size()) continue;
      runs[i + 1].text.insert(0, runs[i].text.substr(kept));
      runs[i].text.resize(kept);
    }
    // A right-to-left line is drawn from its end: its runs go in the other order, each one
    // keeping its own direction.
    std::reverse(runs.begin(), runs.end());
  }
  out.runs = std::move(runs);
  return out;
}

}  // namespace rt::sdl
