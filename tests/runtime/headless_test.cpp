// The headless driver's idle skipping: the same game, far fewer frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recorder.h"

namespace ludo::runtime_test {
namespace {

using rt::Vec3;

// Routines, chained waits, a tween across squares and a completion that starts a routine: a
// turn's worth of timing, with long idle stretches between.
rt::SceneRegistry turnLikeScene(Journal& journal) {
  rt::SceneRegistry registry;
  registry.add("A", [&journal](rt::Scene& s) {
    for (int i = 1; i <= 4; ++i) {
      auto& sq = s.create("Square " + std::to_string(i));
      sq.setPosition({40.0f * static_cast<float>(i), 0, 0});
      sq.addContactArea(rt::ContactShape::circle(15));
    }
    auto& token = s.create("Token");
    token.addContactArea(rt::ContactShape::circle(4));
    token.attach<Recorder>(journal, "token");
    auto& ctl = s.create("Controller").attach<Recorder>(journal, "ctl");
    ctl.onStart = [&token](Recorder& r) {
      r.startRoutine([](Recorder& self, rt::SceneObject& t) -> rt::Routine {
        co_await rt::wait(0.5);
        self.note("roll");
        for (int face = 0; face < 8; ++face) {
          co_await rt::wait(0.08);
          self.note("face " + std::to_string(face));
        }
        co_await rt::wait(1.0);
        std::vector<Vec3> path;
        for (int i = 1; i <= 4; ++i) path.push_back({40.0f * static_cast<float>(i), 0, 0});
        self.scene().tweens().moveTo(
            t, rt::hash("path", path, "speed", 125, "easetype", std::string("elastic"), "oncomplete",
                        std::string("Arrived"), "oncompletetarget", &self.object()));
      }(r, token));
      r.startRoutine(r.noteAfter({0.7, 2.3}, "other"));
    };
    // The completion starts the next wait, as the end of a move hands the turn over.
    ctl.onArrived = [](Recorder& self) { self.startRoutine(self.noteAfter({1.5}, "match end")); };
  });
  return registry;
}

TEST(Headless, SkippingIdleFramesGivesTheSameEventsAtTheSameTimes) {
  Journal every, skipping;
  rt::HeadlessRuntime::Options skip;
  skip.skipIdle = true;
  rt::HeadlessRuntime a(turnLikeScene(every), rt::HeadlessRuntime::Options{});
  rt::HeadlessRuntime b(turnLikeScene(skipping), skip);
  ASSERT_TRUE(a.load("A"));
  ASSERT_TRUE(b.load("A"));
  a.runFor(8.0);
  b.runFor(8.0);
  ASSERT_EQ(every.events.size(), skipping.events.size());
  for (std::size_t i = 0; i < every.events.size(); ++i) {
    EXPECT_EQ(every.events[i].what, skipping.events[i].what) << "event " << i;
    EXPECT_NEAR(every.events[i].time, skipping.events[i].time, 1e-9) << every.events[i].what;
  }
  EXPECT_NE(every.frameOf("token contact Square 4"), -1);
  EXPECT_NE(every.frameOf("ctl Arrived"), -1);
  EXPECT_NE(every.frameOf("ctl other"), -1);
  EXPECT_NE(every.frameOf("ctl match end"), -1);
  EXPECT_EQ(a.frames(), 240);
  EXPECT_LT(b.frames() * 3, a.frames());
}

}  // namespace
}  // namespace ludo::runtime_test
