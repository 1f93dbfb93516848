// The page's fonts, cut down by scripts/web-fonts.py, draw every text as the whole fonts do. Each
// Noto face cut for the languages of its script cuts every translation (and every language's
// name) into the same runs as the whole face and gives each run of its script the same pixels,
// shaped by HarfBuzz in the run's script and direction, regular and bold; the face the page
// carries for the language screen alone does so for the languages' names; and the cut of DejaVu
// has every letter that a Latin run of a translation holds.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "menu/languages.h"
#include "runtime/catalogue.h"
#include "runtime/sdl/text_runs.h"

namespace {

namespace fs = std::filesystem;
using rt::sdl::Script;

constexpr int kPixels = 40;
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";
const fs::path kNoto = "/usr/share/fonts/truetype/noto";
// Indexed by the value of Script, so the order here must follow the enum's: the Latin face first,
// then the three Noto ones.
const char* const kFaces[rt::sdl::kScriptCount] = {"DejaVuSans.ttf", "NotoSansDevanagari-Regular.ttf",
                                                    "NotoSansBengali-Regular.ttf", "NotoSansArabic-Regular.ttf"};

using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// A file that can't be opened gives a null Font, which its deleter never sees; the test asserts on
// each one before using it.
Font open(const fs::path& file) { return {TTF_OpenFont(file.string().c_str(), kPixels), &TTF_CloseFont}; }

// One face per script, as the game draws with them.
struct Faces {
  std::vector<Font> fonts;
  // The function returned holds a pointer to this Faces, so the object must stay alive and in
  // place for as long as the function is called.
  rt::sdl::ProvidesGlyph provides() const {
    return [this](Script s, char32_t c) { return TTF_GlyphIsProvided32(fonts[static_cast<std::size_t>(s)].get(), c) != 0; };
  }
};

Faces openFaces(const fs::path& latin, const fs::path& scripts) {
  Faces faces;
  // Script 0 is Latin and comes from its own directory; every other script is looked up in the
  // second one.
  for (std::size_t s = 0; s < rt::sdl::kScriptCount; ++s) faces.fonts.push_back(open((s == 0 ? latin : scripts) / kFaces[s]));
  return faces;
}

// Decodes UTF-8 by its lead byte. For E2 97 80 the length is 3 and the mask 0x0F, leaving 2;
// adding six bits from each following byte gives 0x97, then 0x25C0. A sequence cut off by the end
// of the text is decoded from the bytes there are.
std::u32string codePoints(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += c;
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// The run drawn in white: its size and pixels.
std::string drawn(TTF_Font* font, const rt::sdl::TextRun& run, bool bold) {
  // A font keeps its style, script and direction between calls, so all are set again for each run;
  // otherwise a bold pass would leak into the next regular one.
  TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontScriptName(font, rt::sdl::kScriptTags[static_cast<std::size_t>(run.script)]);
  TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return "nothing drawn";
  // The size leads the string because pixels alone can't tell a 2x8 picture from a 4x4 one: both
  // take 64 bytes.
  std::string out = std::to_string(s->w) + "x" + std::to_string(s->h) + ":";
  // Rows are copied one by one, four bytes a pixel, since the pitch may be wider than the row and
  // the padding is no part of the picture.
  for (int y = 0; y < s->h; ++y)
    out.append(static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return out;
}

// Puts script, direction, text and order into one string, so that comparing two strings compares
// two whole cuttings; "<" marks a run read right to left.
std::string describe(const rt::sdl::TextLine& line) {
  std::string out;
  for (const rt::sdl::TextRun& r : line.runs) {
    out.append("[").append(rt::sdl::kScriptTags[static_cast<std::size_t>(r.script)]);
    out.append(r.rightToLeft ? "<" : ">").append(r.text).append("]");
  }
  return out;
}

TEST(WebFonts, CutFacesDrawEveryTextAsTheWholeFaces) {
  if (std::system("/usr/bin/python3 -c 'import fontTools' 2>/dev/null") != 0) GTEST_SKIP() << "needs python3-fonttools";
  for (const char* f : kFaces)
    if (!fs::exists(kDejaVu / f) && !fs::exists(kNoto / f)) GTEST_SKIP() << "needs fonts-dejavu-core and fonts-noto-core";
  const fs::path dir = fs::temp_directory_path() / ("ludo-web-fonts-" + std::to_string(::getpid()));
  const std::string command = std::string("/usr/bin/python3 ") + LUDO_SOURCE_DIR + "/scripts/web-fonts.py " +
                              LUDO_SOURCE_DIR + "/src " + LUDO_LOCALE_DIR + " " + dir.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_EQ(TTF_Init(), 0);
  {
    // Both cut sets share the same DejaVu cut and differ only in their Noto faces. The enclosing
    // block closes all the fonts before TTF_Quit, which must come after the last TTF_CloseFont.
    const Faces whole = openFaces(kDejaVu, kNoto), cut = openFaces(dir / "carried" / "dejavu", dir / "lang"),
                carried = openFaces(dir / "carried" / "dejavu", dir / "carried" / "noto");
    for (const Faces* f : {&whole, &cut, &carried})
      for (const Font& font : f->fonts) ASSERT_NE(font, nullptr) << TTF_GetError();

    std::vector<std::string> texts, names;
    for (const ludo::LanguageFacts& l : ludo::kLanguages) {
      names.emplace_back(l.name);
      // The first language has no catalogue loaded here, but its name, added just above, is still
      // checked.
      if (l.code == ludo::kFirstLanguage) continue;
      std::ifstream in(std::string(LUDO_LOCALE_DIR) + "/" + std::string(l.code) + ".mo", std::ios::binary);
      std::string why;
      const auto c = rt::Catalogue::parse({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, why);
      ASSERT_TRUE(c) << l.code << ": " << why;
      for (std::size_t i = 0; i < c->size(); ++i)
        if (!c->at(i).first.empty()) texts.emplace_back(c->at(i).second);
    }
    texts.insert(texts.end(), names.begin(), names.end());

    // Checks each text in the given faces against the whole ones and returns how many runs outside
    // Latin had their pixels compared.
    auto compare = [&](const std::vector<std::string>& list, const Faces& faces) -> int {
      int runs = 0;
      for (const std::string& text : list) {
        SCOPED_TRACE("\"" + text + "\"");
        const rt::sdl::TextLine line = rt::sdl::splitRuns(text, whole.provides());
        const std::string runsCut = describe(rt::sdl::splitRuns(text, faces.provides()));
        // With different runs there is nothing to pair up pixel by pixel, so the text is reported
        // and the next one tried.
        if (runsCut != describe(line)) {
          ADD_FAILURE() << "cut into " << runsCut << " instead of " << describe(line);
          continue;
        }
        for (const rt::sdl::TextRun& run : line.runs) {
          const auto s = static_cast<std::size_t>(run.script);
          // Latin runs are checked for coverage only, character by character: a character must be
          // in both fonts or in neither.
          if (run.script == Script::Latin) {
            for (char32_t c : codePoints(run.text))
              EXPECT_EQ(TTF_GlyphIsProvided32(faces.fonts[0].get(), c) != 0,
                        TTF_GlyphIsProvided32(whole.fonts[0].get(), c) != 0)
                  << "U+" << std::hex << static_cast<unsigned>(c);
            continue;
          }
          ++runs;
          // The strings are compared inside EXPECT_TRUE so that a failure prints the run's text
          // and not thousands of raw pixel bytes.
          for (bool bold : {false, true})
            EXPECT_TRUE(drawn(faces.fonts[s].get(), run, bold) == drawn(whole.fonts[s].get(), run, bold))
                << kFaces[s] << (bold ? " bold" : "") << " draws \"" << run.text << "\" otherwise";
        }
      }
      return runs;
    };
    // The counts keep the test from passing because nothing was compared. The names hold exactly
    // four runs outside Latin, so a new language named in one of those scripts changes that
    // number.
    EXPECT_GT(compare(texts, cut), 100);
    EXPECT_EQ(compare(names, carried), 4);
  }
  TTF_Quit();
  fs::remove_all(dir);
}

}  // namespace
