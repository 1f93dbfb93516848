// Lines cut into runs of one script and direction, in the order they are drawn: the turn
// label's arrow stays on its side, digits and Latin words inside Arabic keep their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sdl/text_runs.h"

namespace rt::sdl {
namespace {

// A font for each script with its letters, spaces and the common punctuation; only the Latin
// one has the arrows and the dot.
bool provides(Script script, char32_t c) {
  if (script == Script::Latin) return true;
  return c == ' ' || c == '?' || c == '!' || c == 0x0964;
}

std::string describe(const TextLine& line) {
  std::string out = line.rightToLeft ? "rtl:" : "ltr:";
  for (const TextRun& r : line.runs)
    out += " [" + std::string(kScriptTags[static_cast<std::size_t>(r.script)]) + (r.rightToLeft ? "<" : ">") + r.text + "]";
  return out;
}

TEST(TextRuns, EachRunHasOneFontScriptAndDirectionInDrawingOrder) {
  struct Case {
    const char* text;
    const char* runs;
  };
  for (const Case& c : {
           Case{"PLAY AGAIN", "ltr: [Latn>PLAY AGAIN]"},
           Case{"\u25C0 RED", "ltr: [Latn>\u25C0 RED]"},
           Case{"\u25C0 \u0932\u093E\u0932", "ltr: [Latn>\u25C0 ] [Deva>\u0932\u093E\u0932]"},
           Case{"\u0932\u093E\u0932 \u25B6", "ltr: [Deva>\u0932\u093E\u0932 ] [Latn>\u25B6]"},
           Case{"\u0915\u093F\u0924\u0928\u0947 \u0930\u0902\u0917?", "ltr: [Deva>\u0915\u093F\u0924\u0928\u0947 \u0930\u0902\u0917?]"},
           // Right to left: the first run read is drawn rightmost, and an arrow written after
           // the word stands on its left.
           Case{"\u0627\u0644\u0623\u062D\u0645\u0631 \u25C0", "rtl: [Latn>\u25C0] [Arab<\u0627\u0644\u0623\u062D\u0645\u0631 ]"},
           Case{"\u0644\u0627 \u062D\u0631\u0643\u0629", "rtl: [Arab<\u0644\u0627 \u062D\u0631\u0643\u0629]"},
           // Digits read left to right inside Arabic, in the Latin font.
           Case{"\u062F\u0648\u0631 12", "rtl: [Latn>12] [Arab<\u062F\u0648\u0631 ]"},
           Case{"\u0627\u0644\u0639\u0628 LUDO \u0627\u0644\u0622\u0646",
                "rtl: [Arab< \u0627\u0644\u0622\u0646] [Latn>LUDO] [Arab<\u0627\u0644\u0639\u0628 ]"},
           // Signs before the first letter go with it where its font has them.
           Case{"? \u0939\u093E\u0901", "ltr: [Deva>? \u0939\u093E\u0901]"},
           // Latin first: the line reads left to right whatever follows.
           Case{"OK \u0646\u0639\u0645", "ltr: [Latn>OK ] [Arab<\u0646\u0639\u0645]"},
           Case{"", "ltr:"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(describe(splitRuns(c.text, provides)), c.runs);
  }
}

TEST(TextRuns, BrokenUtf8IsCutWithoutReadingPastTheText) {
  for (const std::string& text : {std::string("\xE0\xA4"), std::string("A\xFF" "B"), std::string("\xD8")}) {
    const TextLine line = splitRuns(text, provides);
    std::string joined;
    for (const TextRun& r : line.runs) joined += r.text;
    EXPECT_EQ(joined.size(), text.size());
  }
  EXPECT_FALSE(needsScripts("PLAY AGAIN \u25B6"));
  EXPECT_TRUE(needsScripts("\u0932\u093E\u0932"));
}

}  // namespace
}  // namespace rt::sdl
