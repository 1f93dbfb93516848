// Cutting a line of text into runs that one font shapes in one script and direction, in the
// order they are drawn from left to right. A line whose first letter is Arabic reads right to
// left; Latin words and digits inside it keep their own direction.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::sdl {

// The scripts the game draws, each with a font of its own; Latin is the game's own font, which
// also carries the digits, punctuation and signs.
enum class Script { Latin, Devanagari, Bengali, Arabic };
inline constexpr std::size_t kScriptCount = 4;
// ISO 15924 names, as HarfBuzz and SDL_ttf take them.
inline constexpr std::array<const char*, kScriptCount> kScriptTags{"Latn", "Deva", "Beng", "Arab"};

struct TextRun {
  std::string text;  // UTF-8, in reading order
  Script script = Script::Latin;
  bool rightToLeft = false;
};

struct TextLine {
  std::vector<TextRun> runs;  // from left to right as drawn
  bool rightToLeft = false;   // the line's own direction: where it aligns
};

// Whether the font for `script` can draw `codePoint`; signs it lacks go to the Latin font.
using ProvidesGlyph = std::function<bool(Script script, char32_t codePoint)>;

[[nodiscard]] TextLine splitRuns(std::string_view line, const ProvidesGlyph& provides);

// The script a code point belongs to; none for spaces, digits, punctuation and signs, which
// take the script around them.
enum class CharacterClass { Neutral, Latin, Devanagari, Bengali, Arabic };
[[nodiscard]] CharacterClass classify(char32_t codePoint);

// Whether any character of `text` needs a font other than the Latin one.
[[nodiscard]] bool needsScripts(std::string_view text);

}  // namespace rt::sdl
