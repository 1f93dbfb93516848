// The board as the game draws it: the turn label's two lines fit inside its pill for every
// colour, side and mode; every character of every text the board and the menu can show is one
// the game's list of characters names and its fonts hold; the roll prompt moves only while a
// person's roll is awaited; a captured token is drawn travelling home, with a burst, while the
// match has it home already.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "match/board_view.h"
#include "menu/scene_names.h"
#include "runtime/platform.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/scene_renderer.h"
#include "runtime/sdl/text_cache.h"
#include "runtime/sdl/text_runs.h"
#include "scenes/board_layout.h"
#include "scenes/game_artist.h"
#include "scenes/game_scenes.h"
#include "scenes/pictures.h"
#include "scenes/scene_assets.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The code points of a UTF-8 text.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

// Every text in the scene now, shown or not: what the scene may draw.
void collectTexts(const rt::Scene& scene, std::set<std::string>& into) {
  scene.forEach([&](rt::SceneObject& o) {
    if (o.text() && !o.text()->text().empty()) into.insert(o.text()->text());
  });
}

class BoardTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kRegular) || !fs::exists(kBold)) GTEST_SKIP() << "needs fonts-dejavu-core";
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    painter_ = std::make_unique<rt::sdl::Painter>(renderer_);
    painter_->setView(rt::sdl::CanvasView::fit(720, 1280));
    text_ = std::make_unique<rt::sdl::TextCache>(renderer_, kRegular, log_);
    drawing_ = std::make_unique<rt::sdl::SceneRenderer>(*text_, log_, gameArtist());
  }
  void TearDown() override {
    drawing_.reset();
    text_.reset();
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  [[nodiscard]] float width(const rt::Text& t) { return text_->width(*painter_, t.text(), t.size, t.bold); }

  rt::Log log_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<rt::sdl::Painter> painter_;
  std::unique_ptr<rt::sdl::TextCache> text_;
  std::unique_ptr<rt::sdl::SceneRenderer> drawing_;
};

using BoardDrawing = BoardTexts;

TEST_F(BoardTexts, TheTurnLabelFitsItsPillForEveryColourAndMode) {
  // Room left on each side of the text inside the pill, so no line touches the rounded ends.
  constexpr float kMargin = 24;
  int labels = 0;
  for (int players : {2, 3, 4})
    for (Mode mode : {Mode::Friends, Mode::Computer}) {
      BoardMatch m(players, mode);
      for (Colour c : kColours) {
        if (!m.object(std::string(colourFacts(c).word) + "Dice").activeSelf()) continue;
        m.giveTurn(c);
        const std::string word(colourFacts(c).word);
        ASSERT_TRUE(m.shown(word + " Turn Label")) << modeName(players, mode) << " " << word;
        const rt::SceneObject& pill = m.object(word + " Turn Label");
        for (const char* line : {" Turn Colour", " Turn Role"}) {
          const rt::Text& t = *m.object(word + line).text();
          SCOPED_TRACE(modeName(players, mode) + ": \"" + t.text() + "\"");
          ASSERT_FALSE(t.text().empty());
          EXPECT_LE(width(t), pill.look.w - 2 * kMargin);
        }
        // The signs by the pad, in pills of their own, short enough for a smaller margin.
        for (const char* sign : {" No Move", " Roll Again"}) {
          const rt::SceneObject& tag = m.object(word + sign);
          SCOPED_TRACE(word + sign);
          EXPECT_LE(width(*tag.text()), tag.look.w - 2 * 10);
        }
        // The colour is named in every mode, and who moves it too.
        EXPECT_NE(m.object(word + " Turn Colour").text()->text().find(colourFacts(c).name), std::string::npos);
        const bool computer = mode == Mode::Computer && c != Colour::Red;
        EXPECT_EQ(m.object(word + " Turn Role").text()->text(),
                  computer ? "COMPUTER" : mode == Mode::Computer ? "YOUR TURN" : "TO PLAY");
        ++labels;
      }
    }
  EXPECT_EQ(labels, 2 * (2 + 3 + 4));
}

TEST_F(BoardTexts, EveryCharacterDrawnIsInTheGamesListAndInItsFonts) {
  std::set<std::string> texts;
  // The board in every mode, with the label at each colour and the signs that come and go.
  for (int players : {2, 3, 4})
    for (Mode mode : {Mode::Friends, Mode::Computer}) {
      BoardMatch m(players, mode);
      for (Colour c : kColours) {
        if (!m.object(std::string(colourFacts(c).word) + "Dice").activeSelf()) continue;
        m.giveTurn(c);
        collectTexts(m.scene(), texts);
      }
      m.press("Exit");
      collectTexts(m.scene(), texts);
    }
  // The menu, and the line it shows for a kept match.
  {
    BoardMatch m(4, Mode::Computer);
    texts.insert(m.game().record().summary());
    rt::HeadlessRuntime menu(gameScenes());
    ASSERT_TRUE(menu.load(kMainMenuScene));
    collectTexts(menu.scene(), texts);
  }
  std::u32string allowed;
  for (char32_t c = 0x20; c < 0x7F; ++c) allowed.push_back(c);
  for (char32_t c : codePoints(std::string(assets::kDrawnCharacters))) allowed.push_back(c);

  TTF_Init();
  TTF_Font* regular = TTF_OpenFont(kRegular, 32);
  TTF_Font* bold = TTF_OpenFont(kBold, 32);
  ASSERT_TRUE(regular && bold) << TTF_GetError();
  int nonAscii = 0;
  for (const std::string& text : texts)
    for (char32_t c : codePoints(text)) {
      // The menu names each language in itself: letters of other scripts are drawn in their own
      // fonts, where the shaping test finds every one.
      const rt::sdl::CharacterClass k = rt::sdl::classify(c);
      if (k != rt::sdl::CharacterClass::Latin && k != rt::sdl::CharacterClass::Neutral) continue;
      EXPECT_NE(allowed.find(c), std::u32string::npos)
          << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text << "\" is not in the list";
      EXPECT_TRUE(TTF_GlyphIsProvided32(regular, c) && TTF_GlyphIsProvided32(bold, c))
          << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text << "\"";
      nonAscii += c > 0x7E;
    }
  // The arrows of the turn label, at least, are beyond ASCII.
  EXPECT_GT(nonAscii, 0);
  TTF_CloseFont(regular);
  TTF_CloseFont(bold);
}

// Something on screen moves exactly while a person's roll is awaited (or a capture is drawn);
// while the computer is about to roll, nothing does.
TEST_F(BoardDrawing, TheRollPromptMovesOnlyWhileAPersonsRollIsAwaited) {
  BoardMatch m(2, Mode::Computer);
  m.giveTurn(Colour::Red);
  GameScript& g = m.game();
  EXPECT_EQ(g.RollImageObjectRef->image()->picture(), pictures::kRollPromptHuman);
  EXPECT_TRUE(drawing_->animating(m.scene())) << "red's roll is awaited";
  ASSERT_TRUE(m.roll(3));
  m.step();
  EXPECT_FALSE(drawing_->animating(m.scene())) << "the dice tumbles; no prompt";
  ASSERT_TRUE(m.waitForHandOver(5));
  ASSERT_EQ(g.playerTurn, "GREEN");
  EXPECT_EQ(g.RollImageObjectRef->image()->picture(), pictures::kRollPromptComputer);
  EXPECT_FALSE(drawing_->animating(m.scene())) << "the computer's roll is awaited";

  // With friends every roll is a person's.
  BoardMatch f(2, Mode::Friends);
  f.giveTurn(Colour::Green);
  EXPECT_TRUE(drawing_->animating(f.scene()));
}

TEST_F(BoardDrawing, ACapturedTokenIsDrawnTravellingHomeWithABurstWhileTheMatchHasItHome) {
  BoardMatch m(2, Mode::Computer);
  m.giveTurn(Colour::Green);
  // Green, the computer, lands on red's token; with two tokens out it must choose, so it waits.
  m.place(Colour::Green, 0, 10);
  const rt::SceneObject* square = m.game().colour(Colour::Green).movementBlocks.at(12);
  int redSteps = 0;
  const auto& redPath = m.game().colour(Colour::Red).movementBlocks;
  for (std::size_t i = 0; i < redPath.size(); ++i)
    if (redPath[i] == square) redSteps = static_cast<int>(i) + 1;
  ASSERT_GT(redSteps, 0);
  m.place(Colour::Red, 1, redSteps);
  m.rollNext(3);
  ASSERT_TRUE(m.runUntil([&] { return m.steps(Colour::Red, 1) == 0; }, 10));
  const double caught = m.now();
  const TokenSlot& red = m.token(Colour::Red, 1);
  // The rules have it home at once; only its picture travels, from the square it was caught on.
  EXPECT_EQ(red.player->position().x, red.pos.x);
  EXPECT_EQ(red.player->position().y, red.pos.y);
  EXPECT_TRUE(red.player->look.transit.moves);
  EXPECT_EQ(red.player->look.transit.from.x, square->position().x);
  EXPECT_EQ(red.player->look.transit.from.y, square->position().y);
  EXPECT_EQ(red.player->look.transit.start, caught);
  ASSERT_TRUE(m.shown("Capture Burst"));
  EXPECT_EQ(m.object("Capture Burst").position().x, square->position().x);
  EXPECT_TRUE(drawing_->animating(m.scene())) << "the token on its way home";
  m.runUntil([&] { return m.now() >= caught + BoardView::kCaptureSeconds + 0.05; }, 2);
  ASSERT_EQ(m.game().playerTurn, "GREEN") << "the capture gave green another roll";
  EXPECT_FALSE(drawing_->animating(m.scene())) << "home, and the computer's roll awaited";
}

}  // namespace
}  // namespace ludo::board_test
