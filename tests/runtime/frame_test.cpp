// The frame's fixed order of steps, and how a scene starts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "recorder.h"

namespace ludo::runtime_test {
namespace {

using Names = std::vector<std::string>;

TEST(Frame, RunsEveryStepInItsFixedOrder) {
  Journal journal;
  rt::SceneRegistry registry;
  registry.add("A", [&journal](rt::Scene& s) {
    auto& token = s.create("Token");
    token.addContactArea(rt::ContactShape::circle(4));
    auto& square = s.create("Square");
    square.setPosition({200, 0, 0});
    square.addContactArea(rt::ContactShape::circle(15));
    auto& controller = s.create("Controller");
    auto& ctl = controller.attach<Recorder>(journal, "ctl");
    ctl.noteUpdates = true;
    auto& button = s.create("Button");
    button.addButton().addHandler([&ctl] {
      ctl.note("press");
      ctl.runtime().loadScene("B");
    });
    ctl.onStart = [&token, &controller](Recorder& r) {
      // Everything below falls due in frame 1, the frame of the press.
      r.startRoutine([](Recorder& self, rt::SceneObject& t) -> rt::Routine {
        co_await rt::wait(kFrame);
        self.note("routine x=" + std::to_string(static_cast<int>(t.position().x)));
      }(r, token));
      r.scene().tweens().moveTo(token, rt::TweenArgs()
                                           .set("position", rt::Vec3{200, 0, 0})
                                           .set("time", kFrame)
                                           .set("easetype", "linear")
                                           .set("oncomplete", "Arrived")
                                           .set("oncompletetarget", &controller));
    };
    // The token's own recorder notes its contact with the square.
    auto& tok = token.attach<Recorder>(journal, "token");
    (void)tok;
  });
  registry.add("B", [&journal](rt::Scene& s) { s.create("Board").attach<Recorder>(journal, "B"); });

  rt::HeadlessRuntime h(registry);
  ASSERT_TRUE(h.load("A"));
  h.press(*h.scene().find("Button"));
  h.step();

  EXPECT_EQ(journal.at(kFrame), (Names{"ctl press", "ctl update", "ctl routine x=0", "token contact Square",
                                       "ctl Arrived", "B awake", "B start"}));
  EXPECT_EQ(h.scene().name(), "B");
}

TEST(Frame, SceneStartRunsEveryAwakeThenEveryStartInAttachOrderBeforeTheFirstFrame) {
  Journal journal;
  rt::SceneRegistry registry;
  registry.add("A", [&journal](rt::Scene& s) {
    auto& first = s.create("First");
    auto& second = s.create("Second");
    auto& third = s.create("Third");
    // Attach order differs from creation order on purpose; two behaviours share one object.
    for (auto [object, label] : {std::pair{&third, "c"}, {&first, "a"}, {&second, "b"}, {&third, "d"}}) {
      auto& r = object->attach<Recorder>(journal, label);
      r.noteUpdates = true;
    }
  });
  rt::HeadlessRuntime h(registry);
  ASSERT_TRUE(h.load("A"));
  EXPECT_EQ(journal.names(),
            (Names{"c awake", "a awake", "b awake", "d awake", "c start", "a start", "b start", "d start"}));
  h.step();
  EXPECT_EQ(journal.at(kFrame), (Names{"c update", "a update", "b update", "d update"}));
}

TEST(Frame, ABehaviourIsCalledOnlyInTheFramesItsFrameCallsTake) {
  using Calls = rt::Behaviour::FrameCalls;
  Journal journal;
  rt::SceneRegistry registry;
  registry.add("A", [&journal](rt::Scene& s) {
    for (const char* label : {"every", "back", "off"})
      s.create(label).attach<Recorder>(journal, label).noteUpdates = true;
  });
  rt::HeadlessRuntime h(registry);
  ASSERT_TRUE(h.load("A"));
  auto recorder = [&h](const char* name) -> Recorder& { return *h.scene().find(name)->behaviour<Recorder>(); };
  Recorder& every = recorder("every");
  recorder("back").setFrameCalls(Calls::WhileBackKeyHeld);
  Recorder& off = recorder("off");
  off.setFrameCalls(Calls::Off);
  auto nextFrame = [&] {
    h.step();
    return journal.at(h.time());
  };

  EXPECT_EQ(nextFrame(), (Names{"every update"}));
  h.holdBack(true);
  EXPECT_EQ(nextFrame(), (Names{"every update", "back update"}));
  EXPECT_EQ(nextFrame(), (Names{"every update", "back update"}));
  h.holdBack(false);
  every.setFrameCalls(Calls::Off);
  // Once a frame calls none, each kind of change brings its call back in the next frame; each
  // case starts from what the one before left.
  rt::SceneObject& offObject = *h.scene().find("off");
  struct Case {
    const char* change;
    std::function<void()> quieten, bringBack;
    Names called;
  };
  const Case cases[] = {
      {"switched on", [] {}, [&] { off.setFrameCalls(Calls::Every); }, {"off update"}},
      {"shown", [&] { offObject.setActive(false); }, [&] { offObject.setActive(true); }, {"off update"}},
      {"back key held", [&] { off.setFrameCalls(Calls::Off); }, [&] { h.holdBack(true); }, {"back update"}},
      {"attached",
       [&] { h.holdBack(false); },
       [&] { h.scene().create("late").attach<Recorder>(journal, "late").noteUpdates = true; },
       {"late update"}},
  };
  for (const Case& c : cases) {
    c.quieten();
    EXPECT_EQ(nextFrame(), Names{}) << c.change;
    EXPECT_EQ(nextFrame(), Names{}) << c.change;
    c.bringBack();
    EXPECT_EQ(nextFrame(), c.called) << c.change;
  }
}

}  // namespace
}  // namespace ludo::runtime_test
