// Every screen in every language, measured with the game's fonts: each text stays inside its
// button or pill with room at the ends, inside the screen, and clear of the other texts shown
// with it. The menu with a kept match, both panels, the seats screen and the language screen; the
// board's turn label for each colour of each mode, its NO MOVE, ROLL AGAIN and finished yards;
// the exit confirmation during and after a match; the match-end screen, with one person and with
// several; the record with each of its verdicts and its reset question; every page of the rules.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/game_script.h"
#include "match/record_keeper.h"
#include "match/winner_manager.h"
#include "menu/language_files.h"
#include "menu/languages.h"
#include "menu/scene_names.h"
#include "runtime/language.h"
#include "runtime/platform.h"
#include "runtime/sdl/painter.h"
#include "runtime/sdl/text_cache.h"
#include "scenes/board_layout.h"
#include "support/board_fixture.h"

namespace ludo::board_test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
// Room kept between a text and the ends of its button or pill.
constexpr float kEnds = 8;

struct Drawn {
  const rt::SceneObject* object;
  float left, top, right, bottom;
};

class Fits : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kRegular) || !fs::exists(kNoto)) GTEST_SKIP() << "needs fonts-dejavu-core and fonts-noto-core";
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    painter_ = std::make_unique<rt::sdl::Painter>(renderer_);
    painter_->setView(rt::sdl::CanvasView::fit(720, 1280));
    text_ = std::make_unique<rt::sdl::TextCache>(renderer_, kRegular, log_);
  }
  void TearDown() override {
    text_.reset();
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
  }

  // The screen a shown object belongs to: the nearest full-screen cover above it, or none.
  static const rt::SceneObject* layer(const rt::SceneObject& o) {
    for (const rt::SceneObject* p = &o; p; p = p->parent())
      if (p->blocksInput()) return p;
    return nullptr;
  }

  // Checks what `scene` shows now, named `where` in failures.
  void check(const rt::Scene& scene, const std::string& where) {
    SCOPED_TRACE(where);
    const rt::SceneObject* top = nullptr;
    scene.forEach([&](rt::SceneObject& o) {
      if (o.blocksInput() && o.activeInHierarchy()) top = &o;
    });
    std::vector<Drawn> drawn;
    scene.forEach([&](rt::SceneObject& o) {
      const rt::Text* t = o.text();
      if (!t || t->text().empty() || !o.activeInHierarchy() || layer(o) != top) return;
      const rt::Vec2 size = text_->extent(*painter_, t->text(), t->size, t->bold);
      const rt::Vec3 at = o.position();
      float left = at.x - size.x / 2;
      if (t->align == rt::Text::Align::Left) left = at.x - o.look.w / 2;
      if (t->align == rt::Text::Align::Right) left = at.x + o.look.w / 2 - size.x;
      // What a player sees is the letters, not the line box of their font.
      const rt::sdl::TextCache::Ink ink = text_->ink(*painter_, t->text(), t->size, t->bold);
      const float boxTop = at.y - size.y / 2;
      const Drawn d{&o, left + ink.left, boxTop + ink.top, left + ink.right, boxTop + ink.bottom};
      const std::string said = o.name() + " \"" + t->text() + "\"";
      if (o.look.w > 0) {
        EXPECT_GE(d.left, at.x - o.look.w / 2 + kEnds) << said << " leaves its button or pill " << d.left << " " << d.right << " " << at.x << " " << o.look.w;
        EXPECT_LE(d.right, at.x + o.look.w / 2 - kEnds) << said << " leaves its button or pill";
        EXPECT_GE(d.top, at.y - o.look.h / 2) << said << " leaves its button or pill at the top";
        EXPECT_LE(d.bottom, at.y + o.look.h / 2) << said << " leaves its button or pill at the bottom";
      }
      EXPECT_GE(d.left, 0) << said << " leaves the screen";
      EXPECT_LE(d.right, 720) << said << " leaves the screen";
      drawn.push_back(d);
    });
    for (std::size_t i = 0; i < drawn.size(); ++i)
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        const Drawn &a = drawn[i], &b = drawn[j];
        const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        EXPECT_FALSE(overlap) << a.object->name() << " \"" << a.object->text()->text() << "\" overlaps "
                              << b.object->name() << " \"" << b.object->text()->text() << "\"";
      }
  }

  rt::Log log_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<rt::sdl::Painter> painter_;
  std::unique_ptr<rt::sdl::TextCache> text_;
};

std::function<void(rt::Runtime&)> speaking(const LanguageFacts& l) {
  return [&l](rt::Runtime& runtime) {
    ASSERT_TRUE(speak(runtime, l, LUDO_LOCALE_DIR)) << l.code;
    // As the program does, so the menu offers its language button.
    rt::language(runtime).change = [](rt::Runtime& r, std::string_view code) {
      return speak(r, *findLanguage(code), LUDO_LOCALE_DIR);
    };
  };
}

TEST_F(Fits, TheMenuFitsInEveryLanguage) {
  for (const LanguageFacts& l : kLanguages) {
    SCOPED_TRACE(std::string(l.code));
    // A kept match, so the menu shows CONTINUE and the line that names it.
    BoardMatch m({.colours = 4, .mode = Mode::Computer, .beforeBoard = speaking(l)});
    m.giveTurn(Colour::Red);
    ASSERT_TRUE(m.roll(3));
    ASSERT_TRUE(m.waitForHandOver());
    ASSERT_TRUE(m.runtime().loadSceneNow(kMainMenuScene));
    rt::Scene& menu = m.scene();
    ASSERT_TRUE(m.shown("Continue")) << "no kept match";
    check(menu, "the menu");
    m.press("Sound Switch");
    check(menu, "the menu with the sound off");
    m.press("VS Friends Button");
    check(menu, "the friends panel");
    m.press("Back Button");
    m.press("VS Computer Button");
    check(menu, "the computer panel");
    m.press("Back Button");
    m.press("Language Button");
    ASSERT_TRUE(m.shown("LanguageScreen"));
    check(menu, "the language screen");
  }
}

TEST_F(Fits, TheSeatsTheRecordAndTheRulesFitInEveryLanguage) {
  constexpr Seat P = Seat::Person, C = Seat::Computer;
  for (const LanguageFacts& l : kLanguages) {
    SCOPED_TRACE(std::string(l.code));
    // A kept match of mixed seats, which the line under CONTINUE counts.
    BoardMatch m({.beforeBoard = speaking(l), .seats = {C, P, P, C}});
    m.giveTurn(Colour::Blue);
    ASSERT_TRUE(m.roll(3));
    ASSERT_TRUE(m.waitForHandOver());
    ASSERT_TRUE(m.runtime().loadSceneNow(kMainMenuScene));
    ASSERT_TRUE(m.shown("Continue"));
    check(m.scene(), "the menu with a match of mixed seats kept");
    m.press("Seats Button");
    check(m.scene(), "the seats screen");
    for (int colours : {2, 3}) {
      m.press("Seats " + std::to_string(colours) + " Colours Button");
      check(m.scene(), "the seats screen with " + std::to_string(colours) + " colours");
    }
    // From red against three computers to four people, then the last of them kept.
    m.press("Seats 4 Colours Button");
    for (const char* seat : {"Green Seat Button", "Blue Seat Button", "Yellow Seat Button"}) m.press(seat);
    check(m.scene(), "the seats screen, all people");
    for (const char* seat : {"Red Seat Button", "Green Seat Button", "Blue Seat Button", "Yellow Seat Button"})
      m.press(seat);
    check(m.scene(), "the seats screen, the last person kept");

    // The record under each verdict of the dice.
    const std::array<std::array<long long, 6>, 3> dice{
        {{12, 9, 11, 8, 10, 7}, {170102, 170698, 169715, 170689, 170704, 169705}, {6000, 6100, 5900, 6050, 5950, 12000}}};
    for (const auto& faces : dice) {
      DeviceRecord r;
      // Years of play on one phone.
      r.played.fill(2345);
      r.finished.fill(1234);
      r.places = {1234, 2345, 3456, 4567};
      r.capturesMade = 12345;
      r.capturesSuffered = 23456;
      r.longestSeconds = 95 * 60;
      r.shortestSeconds = 12 * 60;
      r.faces = faces;
      RecordKeeper::save(m.runtime(), r);
      ASSERT_TRUE(m.runtime().loadSceneNow(kRecordScene));
      check(m.scene(), "the record, " + std::to_string(r.rolls()) + " rolls");
    }
    RecordKeeper::save(m.runtime(), DeviceRecord{});
    ASSERT_TRUE(m.runtime().loadSceneNow(kRecordScene));
    check(m.scene(), "the record, empty");
    m.press("Reset Button");
    ASSERT_TRUE(m.shown("Reset Question"));
    check(m.scene(), "the record's reset question");

    ASSERT_TRUE(m.runtime().loadSceneNow(kRulesScene));
    for (int page = 1; page <= 6; ++page) {
      check(m.scene(), "the rules, page " + std::to_string(page));
      if (page < 6) m.press("Next Button");
    }
  }
}

TEST_F(Fits, TheBoardAndItsScreensFitInEveryLanguage) {
  for (const LanguageFacts& l : kLanguages) {
    SCOPED_TRACE(std::string(l.code));
    for (int players : {2, 4})
      for (Mode mode : {Mode::Friends, Mode::Computer}) {
        BoardMatch m({.colours = players, .mode = mode, .beforeBoard = speaking(l)});
        const std::string kind = std::to_string(players) + (mode == Mode::Computer ? " against the computer" : " friends");
        for (Colour c : kColours) {
          const std::string word(colourFacts(c).word);
          if (!m.object(word + "Dice").activeSelf()) continue;
          m.giveTurn(c);
          check(m.scene(), kind + ", " + word + "'s turn");
          for (const char* sign : {" No Move", " Roll Again"}) {
            rt::SceneObject& tag = m.object(word + sign);
            tag.setActive(true);
            check(m.scene(), kind + ", " + word + sign);
            tag.setActive(false);
          }
        }
        m.press("Exit");
        check(m.scene(), kind + ", leaving the match");
        m.press("No");
      }
    // A finished yard, the match-end screen with the person's line, and the exit question over it.
    BoardMatch m({.colours = 4, .mode = Mode::Computer, .beforeBoard = speaking(l)});
    GameScript& g = m.game();
    for (Colour c : kColours) {
      g.colour(c).screen->setActive(true);
      m.object(std::string(colourFacts(c).word) + " Place")
          .text()
          ->setText(rt::tr(m.runtime(), WinnerManager::ordinal(4)));
    }
    check(m.scene(), "finished yards");
    g.gameCompletedScreen->setActive(true);
    WinnerManager* winners = g.gameCompletedScreen->behaviour<WinnerManager>();
    ASSERT_NE(winners, nullptr);
    winners->setWinners({"GREEN", "YELLOW", "RED"});
    check(m.scene(), "the match-end screen");
    // The line that names the best placed of several people, for the longest colour.
    for (const std::vector<std::string>& order : {std::vector<std::string>{"GREEN", "YELLOW", "RED"}, {"YELLOW"}}) {
      winners->seats = {Seat::Computer, Seat::Computer, Seat::Person, Seat::Person};
      winners->setWinners(order);
      check(m.scene(), "the match-end screen of several people, " + order.front() + " first");
    }
    // The back key asks over the match-end screen too.
    m.holdBack(true);
    m.step();
    m.holdBack(false);
    m.step();
    ASSERT_TRUE(m.shown("ConfirmScreen"));
    check(m.scene(), "leaving after the match");
  }
}

}  // namespace
}  // namespace ludo::board_test
