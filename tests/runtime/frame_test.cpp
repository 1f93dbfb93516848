// The frame's fixed order of steps, and how a scene starts.
#include <gtest/gtest.h>

#include <string>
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
      r.scene().tweens().moveTo(token, rt::hash("position", rt::Vec3{200, 0, 0}, "time", kFrame, "easetype", "linear",
                                                "oncomplete", "Arrived", "oncompletetarget", &controller));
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

}  // namespace
}  // namespace ludo::runtime_test
