// Which presses reach a button: shown, enabled and on; tokens pressed through their highlight;
// full-screen screens that take the presses landing on them; the topmost of several; swipes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "recorder.h"

namespace ludo::runtime_test {
namespace {

using rt::Vec3;

// The token and its highlight share this spot, so one press by point lands on both.
constexpr Vec3 kTokenAt{300, 700, 0};

// A token button in a group, its highlight, and a full-screen screen drawn over both.
struct Board {
  // The pointers are set while scene A is built, so they are null until then; the objects belong
  // to the scene.
  rt::SceneObject* group;
  rt::SceneObject* token;
  rt::SceneObject* highlight;
  rt::SceneObject* highlightHolder;
  rt::SceneObject* screen;
};

struct PressCase {
  const char* name;
  // Runs as the last step of building the scene, once all five pointers are set.
  std::function<void(Board&)> arrange;
  bool reaches;
  friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

// The second parameter chooses how the press is made: true at a point of the canvas, false on the
// token object itself.
class Press : public testing::TestWithParam<std::tuple<PressCase, bool>> {};

TEST_P(Press, ReachesTheHandlerOnlyWhenTheRulesAllow) {
  const auto& [c, atPoint] = GetParam();
  int pressed = 0;
  Board board{};
  rt::SceneRegistry registry;
  registry.add("A", [&](rt::Scene& s) {
    board.group = &s.create("Tokens");
    board.token = &s.create("Token", board.group);
    board.token->setPosition(kTokenAt);
    board.token->look.w = board.token->look.h = 30;
    board.token->addButton().addHandler([&pressed] { ++pressed; });
    board.highlightHolder = &s.create("Highlights");
    board.highlight = &s.create("Token highlight", board.highlightHolder);
    board.highlight->setPosition(kTokenAt);
    board.highlight->look.w = board.highlight->look.h = 40;
    board.screen = &s.create("Exit screen");
    board.screen->setPosition({360, 640, 0});
    board.screen->look.w = 720;
    board.screen->look.h = 1280;
    board.screen->setBlocksInput(true);
    // Hidden at first, so that it blocks nothing except in the cases that show it.
    board.screen->setActive(false);
    c.arrange(board);
  });
  rt::HeadlessRuntime h(registry);
  ASSERT_TRUE(h.load("A"));
  // Both ways must give the same answer. The point is (303, 698), 3 and 2 units off the shared
  // position, well inside the token's 30 and the highlight's 40.
  if (atPoint)
    h.pressAt(kTokenAt + Vec3{3, -2, 0});
  else
    h.press(*board.token);
  h.step();
  EXPECT_EQ(pressed, c.reaches ? 1 : 0);
}

// Turning the button off after linking it leaves the highlight as the only thing that can let a
// press through.
void pressThrough(Board& b) {
  b.token->button()->setPressThrough(b.highlight);
  b.token->button()->setInteractable(false);
}

// Without a link the button's own interactable flag decides. With one, the highlight's being shown
// decides instead, but a component that is off or a covering screen still stops the press.
const PressCase kPressCases[] = {
    {"shown_and_enabled", [](Board&) {}, true},
    {"disabled", [](Board& b) { b.token->button()->setInteractable(false); }, false},
    {"hidden", [](Board& b) { b.token->setActive(false); }, false},
    {"parent_hidden", [](Board& b) { b.group->setActive(false); }, false},
    {"component_off", [](Board& b) { b.token->button()->setComponentOn(false); }, false},
    {"through_shown_highlight_while_disabled", pressThrough, true},
    {"through_hidden_highlight",
     [](Board& b) {
       pressThrough(b);
       b.highlight->setActive(false);
     },
     false},
    {"through_highlight_hidden_by_its_parent",
     [](Board& b) {
       pressThrough(b);
       // The highlight's own active flag stays on here, so the press is refused only if the
       // parents' state counts too.
       b.highlightHolder->setActive(false);
     },
     false},
    {"through_highlight_hidden_while_enabled",
     [](Board& b) {
       pressThrough(b);
       // Undoes the disabling in pressThrough: even an enabled button gets no press while its
       // linked highlight is hidden.
       b.token->button()->setInteractable(true);
       b.highlight->setActive(false);
     },
     false},
    {"through_shown_highlight_component_off",
     [](Board& b) {
       pressThrough(b);
       b.token->button()->setComponentOn(false);
     },
     false},
    {"covered_by_a_shown_screen", [](Board& b) { b.screen->setActive(true); }, false},
    {"through_highlight_covered_by_a_shown_screen",
     [](Board& b) {
       pressThrough(b);
       b.screen->setActive(true);
     },
     false},
};

// Twelve cases, each pressed both ways, make 24 tests with names such as disabled_at_point and
// disabled_on_object.
INSTANTIATE_TEST_SUITE_P(Cases, Press, testing::Combine(testing::ValuesIn(kPressCases), testing::Bool()),
                         [](const auto& tested) {
                           return std::string(std::get<0>(tested.param).name) +
                                  (std::get<1>(tested.param) ? "_at_point" : "_on_object");
                         });

// All three buttons lie at the same place and differ only in creation order, so the last one
// created must win. The names are appended, so a press that reached two buttons would show both.
TEST(PressAt, PicksTheTopmostButton) {
  std::string reached;
  rt::SceneRegistry registry;
  registry.add("A", [&reached](rt::Scene& s) {
    for (const char* name : {"Beneath", "Middle", "Top"}) {
      auto& o = s.create(name);
      o.setPosition({100, 100, 0});
      o.look.w = o.look.h = 50;
      o.addButton().addHandler([&reached, name] { reached += name; });
    }
    // Elsewhere on the canvas: must not catch a press that lands on the three.
    auto& away = s.create("Away");
    away.setPosition({400, 400, 0});
    away.look.w = away.look.h = 50;
    away.addButton().addHandler([&reached] { reached += "Away"; });
  });
  rt::HeadlessRuntime h(registry);
  ASSERT_TRUE(h.load("A"));
  // 10 units off the shared position in each direction, inside the boxes of 50.
  h.pressAt({110, 90, 0});
  h.step();
  EXPECT_EQ(reached, "Top");
}

TEST(Press, HandlersBoundDuringAPressHearTheNextPressOn) {
  std::string heard;
  rt::SceneObject* pad = nullptr;
  rt::SceneRegistry registry;
  registry.add("A", [&](rt::Scene& s) {
    pad = &s.create("Pad");
    pad->look.w = pad->look.h = 50;
    pad->addButton().addHandler([&] {
      // Each press adds eight more handlers, but a press calls only those bound before it began.
      // The first therefore gives "first " alone, and the second adds 0 to 7 in the order they
      // were bound, without the eight it binds itself.
      heard += "first ";
      // Enough new handlers to outgrow the list while its first handler runs.
      for (int i = 0; i < 8; ++i) pad->button()->addHandler([&heard, i] { heard += std::to_string(i); });
    });
  });
  rt::HeadlessRuntime h(registry);
  ASSERT_TRUE(h.load("A"));
  h.press(*pad);
  h.step();
  EXPECT_EQ(heard, "first ");
  heard.clear();
  h.press(*pad);
  h.step();
  EXPECT_EQ(heard, "first 01234567");
}

TEST(Swipe, ReachesTheScenesHandlerUnlessAScreenCoversItAndNeverTheNextScene) {
  std::string heard;
  rt::SceneObject* screen = nullptr;
  rt::SceneRegistry registry;
  registry.add("A", [&](rt::Scene& s) {
    screen = &s.create("Screen");
    screen->look.w = 720;
    screen->look.h = 1280;
    screen->setBlocksInput(true);
    screen->setActive(false);
    // Letters are appended in the order heard, so "LR" checks the order of two swipes made before
    // one frame as well as their number.
    s.onSwipe([&heard](rt::Swipe swipe) { heard += swipe == rt::Swipe::Left ? "L" : "R"; });
  });
  registry.add("B", [](rt::Scene&) {});
  rt::HeadlessRuntime h(registry);
  ASSERT_TRUE(h.load("A"));
  h.swipe(rt::Swipe::Left);
  h.swipe(rt::Swipe::Right);
  h.step();
  EXPECT_EQ(heard, "LR");
  screen->setActive(true);
  h.swipe(rt::Swipe::Left);
  h.step();
  EXPECT_EQ(heard, "LR") << "a screen that takes presses takes swipes too";
  // With the screen out of the way, only the change of scene can keep the next swipe from being
  // heard. The pointer belongs to scene A and is not used after B loads.
  screen->setActive(false);
  h.swipe(rt::Swipe::Left);
  ASSERT_TRUE(h.load("B"));
  h.step();
  EXPECT_EQ(heard, "LR") << "a swipe meant for one scene is not the next one's";
}

}  // namespace
}  // namespace ludo::runtime_test
