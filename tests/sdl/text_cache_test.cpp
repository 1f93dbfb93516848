// Fonts: a bold face beside the chosen font that cannot be opened gives way to the regular face
// drawn bold, said once, instead of leaving every bold label blank.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/platform.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/text_cache.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

TEST(TextCache, ABoldFaceThatCannotBeOpenedFallsBackToTheRegularFaceDrawnBold) {
  if (!fs::exists(kRegular) || !fs::exists(kBold)) GTEST_SKIP() << "needs fonts-dejavu-core";
  struct Case {
    const char* name;
    std::string bold;  // the bytes of good-Bold.ttf
    int logLines;
  };
  std::ifstream realBold(kBold, std::ios::binary);
  const std::string boldBytes{std::istreambuf_iterator<char>(realBold), std::istreambuf_iterator<char>()};
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("ludo-fonts-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::copy_file(kRegular, folder / "good.ttf", fs::copy_options::overwrite_existing);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  // The 64 x 64 surface is enough although the view is 720 x 1280: the test only measures text and
  // never looks at pixels.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  rt::sdl::Painter painter(renderer);
  painter.setView(rt::sdl::CanvasView::fit(720, 1280));
  // Each broken file fails differently: wrong content, no content, and a genuine start that breaks
  // off after 2000 bytes. The real face comes first and must log nothing.
  for (const Case& c : {Case{"a real bold face", boldBytes, 0}, Case{"not a font", "<html>not found</html>", 1},
                        Case{"an empty file", "", 1}, Case{"half a font", boldBytes.substr(0, 2000), 1}}) {
    SCOPED_TRACE(c.name);
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // cache below looks for the bold file. Truncating removes the previous case's content.
    std::ofstream(folder / "good-Bold.ttf", std::ios::binary | std::ios::trunc) << c.bold;
    rt::Log log;
    // A new log and cache for each case, so no opened face or logged line carries over. The cache
    // is told only of good.ttf and has to find the bold file beside it.
    rt::sdl::TextCache text(renderer, folder / "good.ttf", log);
    EXPECT_GT(text.width(painter, "Ludo", 40, true), 0.0f);
    EXPECT_GT(text.width(painter, "Ludo", 40, false), 0.0f);
    // Counted after both a bold and a regular measurement, so the fallback may add one line in
    // total. Being an ASSERT, it also protects the lines()[0] below from an empty log.
    ASSERT_EQ(static_cast<int>(log.lines().size()), c.logLines);
    if (c.logLines > 0) {
      EXPECT_NE(log.lines()[0].find((folder / "good-Bold.ttf").string()), std::string::npos) << log.lines()[0];
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  fs::remove_all(folder);
}

}  // namespace
