// Every translated text is shaped as HarfBuzz's own hb-shape shapes it. Each text is cut into
// runs as the game draws it; each run, in its font with the script and direction the game gives
// SDL_ttf, has the glyphs and advances hb-shape finds for that font and text (hb-shape guessing
// script and direction itself), none of them missing; and SDL_ttf lays the run out as wide as
// those advances, so it is shaping them too.
#include <gtest/gtest.h>

#ifdef LUDO_HAS_HARFBUZZ
#include <SDL.h>
#include <SDL_ttf.h>
#include <hb.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "menu/languages.h"
#include "runtime/catalogue.h"
#include "runtime/language.h"
#include "runtime/sdl/text_runs.h"

namespace {

namespace fs = std::filesystem;
using rt::sdl::Script;

constexpr int kPixels = 40;
const char* const kFonts[rt::sdl::kScriptCount] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansBengali-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
};

struct Glyph {
  unsigned id;
  int advance;
  bool operator==(const Glyph&) const = default;
};

// hb-shape's glyphs for each line of `lines`, in font units.
std::vector<std::vector<Glyph>> hbShape(const char* font, const std::vector<std::string>& lines, const fs::path& dir) {
  const fs::path input = dir / "lines.txt";
  {
    std::ofstream out(input, std::ios::binary);
    for (const std::string& l : lines) out << l << "\n";
  }
  const std::string command = std::string("hb-shape --no-glyph-names --no-clusters --font-file=") + font +
                              " --text-file=" + input.string();
  std::vector<std::vector<Glyph>> result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  ::pclose(pipe);
  std::istringstream in(output);
  const std::regex glyph(R"((\d+)(?:@-?\d+,-?\d+)?\+(-?\d+))");
  for (std::string line; std::getline(in, line);) {
    std::vector<Glyph> glyphs;
    for (std::sregex_iterator it(line.begin(), line.end(), glyph), end; it != end; ++it)
      glyphs.push_back({static_cast<unsigned>(std::stoul((*it)[1])), std::stoi((*it)[2])});
    result.push_back(glyphs);
  }
  return result;
}

// HarfBuzz in this process, told the script and direction the game tells SDL_ttf.
std::vector<Glyph> shapeAs(hb_font_t* font, const rt::sdl::TextRun& run) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, run.text.c_str(), static_cast<int>(run.text.size()), 0, -1);
  hb_buffer_set_script(buffer, hb_script_from_string(rt::sdl::kScriptTags[static_cast<std::size_t>(run.script)], 4));
  hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
  std::vector<Glyph> out;
  for (unsigned i = 0; i < n; ++i) out.push_back({info[i].codepoint, pos[i].x_advance});
  hb_buffer_destroy(buffer);
  return out;
}

TEST(Shaping, EveryTranslatedTextIsShapedAsHbShapeShapesIt) {
  if (std::system("command -v hb-shape >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs libharfbuzz-bin";
  for (const char* f : kFonts)
    if (!fs::exists(f)) GTEST_SKIP() << "needs fonts-dejavu-core and fonts-noto-core: " << f;
  ASSERT_EQ(TTF_Init(), 0);
  const fs::path dir = fs::temp_directory_path() / ("ludo-shaping-" + std::to_string(::getpid()));
  fs::create_directories(dir);

  struct Face {
    hb_blob_t* blob;
    hb_face_t* face;
    hb_font_t* font;
    TTF_Font* ttf;
    unsigned upem;
  };
  std::vector<Face> faces;
  for (const char* f : kFonts) {
    Face face{};
    face.blob = hb_blob_create_from_file(f);
    face.face = hb_face_create(face.blob, 0);
    face.font = hb_font_create(face.face);
    face.upem = hb_face_get_upem(face.face);
    face.ttf = TTF_OpenFont(f, kPixels);
    ASSERT_NE(face.ttf, nullptr) << f;
    faces.push_back(face);
  }
  const rt::sdl::ProvidesGlyph provides = [&](Script s, char32_t c) {
    return TTF_GlyphIsProvided32(faces[static_cast<std::size_t>(s)].ttf, c) != 0;
  };

  // Every run of every translation, by the script of its font.
  std::map<Script, std::vector<std::pair<std::string, rt::sdl::TextRun>>> runs;
  int languages = 0;
  for (const ludo::LanguageFacts& l : ludo::kLanguages) {
    if (l.code == ludo::kFirstLanguage) continue;
    std::ifstream in(std::string(LUDO_LOCALE_DIR) + "/" + std::string(l.code) + ".mo", std::ios::binary);
    std::string why;
    const auto c = rt::Catalogue::parse({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, why);
    ASSERT_TRUE(c) << l.code << ": " << why;
    ++languages;
    std::vector<std::string> texts{std::string(l.name)};
    for (std::size_t i = 0; i < c->size(); ++i)
      if (!c->at(i).first.empty()) texts.emplace_back(c->at(i).second);
    // A text broken into lines is drawn a line at a time.
    for (const std::string& text : texts)
      for (const std::string_view line : rt::lines(text))
        for (const rt::sdl::TextRun& run : rt::sdl::splitRuns(std::string(line), provides).runs)
          runs[run.script].push_back({std::string(l.code) + ": \"" + std::string(line) + "\"", run});
  }
  EXPECT_EQ(languages, 9);
  ASSERT_TRUE(runs.count(Script::Devanagari) && runs.count(Script::Bengali) && runs.count(Script::Arabic));

  for (auto& [script, list] : runs) {
    const Face& face = faces[static_cast<std::size_t>(script)];
    std::vector<std::string> lines;
    for (auto& [where, run] : list) lines.push_back(run.text);
    const auto reference = hbShape(kFonts[static_cast<std::size_t>(script)], lines, dir);
    ASSERT_EQ(reference.size(), list.size()) << kFonts[static_cast<std::size_t>(script)];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& [where, run] = list[i];
      SCOPED_TRACE(where + " run \"" + run.text + "\"");
      const std::vector<Glyph> ours = shapeAs(face.font, run);
      EXPECT_EQ(ours, reference[i]);
      int total = 0;
      for (const Glyph& g : ours) {
        EXPECT_NE(g.id, 0u) << "a character its font lacks";
        total += g.advance;
      }
      TTF_SetFontScriptName(face.ttf, rt::sdl::kScriptTags[static_cast<std::size_t>(script)]);
      TTF_SetFontDirection(face.ttf, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      int w = 0, h = 0;
      ASSERT_EQ(TTF_SizeUTF8(face.ttf, run.text.c_str(), &w, &h), 0);
      // SDL_ttf rounds each advance to a whole pixel, and its width takes in a last mark that
      // reaches past the last advance (a candrabindu, a vowel sign above), at most a quarter em.
      const double expected = static_cast<double>(total) * kPixels / face.upem;
      const double rounding = 1.0 + 0.6 * static_cast<double>(ours.size());
      EXPECT_GE(w, expected - rounding);
      EXPECT_LE(w, expected + rounding + kPixels / 4.0);
    }
  }
  for (Face& f : faces) {
    TTF_CloseFont(f.ttf);
    hb_font_destroy(f.font);
    hb_face_destroy(f.face);
    hb_blob_destroy(f.blob);
  }
  TTF_Quit();
  fs::remove_all(dir);
}

}  // namespace
#endif
