// Delayed routines: when a wait ends, how routines start, and that an unloaded scene's
// routines are gone for good.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "recorder.h"

namespace ludo::runtime_test {
namespace {

using Names = std::vector<std::string>;

// One recorder on one object in scene "A"; `build` adds to it.
rt::SceneRegistry oneRecorder(Journal& journal, std::function<void(Recorder&)> build) {
  rt::SceneRegistry registry;
  // The builder keeps its own copy of `build` but only a reference to the journal, which must
  // outlive the runtime. `build` runs as the scene is made, in time to set the recorder's onStart
  // or onUpdate.
  registry.add("A", [&journal, build](rt::Scene& s) { build(s.create("Controller").attach<Recorder>(journal, "r")); });
  return registry;
}

struct WaitCase {
  const char* name;
  std::vector<double> waits;
  std::int64_t startFrame;  // 0: started in the scene start
  friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineWait : public testing::TestWithParam<WaitCase> {};

// The waits are added up before rounding to a frame, so a chain of them must not drift. At 30
// frames a second, eight waits of 0.08 s make 0.64 s, or 19.2 frames, and end at frame 20;
// rounding each one up to 3 frames would end at 24.
TEST_P(RoutineWait, EndsAtTheFirstFrameAtOrAfterItsTime) {
  const WaitCase& c = GetParam();
  Journal journal;
  rt::HeadlessRuntime h(oneRecorder(journal, [&c](Recorder& r) {
    atFrame(r, c.startFrame, [&c](Recorder& self) { self.startRoutine(self.noteAfter(c.waits, "done")); });
  }));
  ASSERT_TRUE(h.load("A"));
  double total = 0;
  for (double w : c.waits) total += w;
  const std::int64_t expected = firstFrameAtOrAfter(c.startFrame, total);
  // The five spare frames let a late ending show its real frame number instead of -1.
  stepTo(h, expected + 5);
  EXPECT_EQ(journal.frameOf("r done"), expected);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWait,
                         testing::Values(WaitCase{"half_second_at_start", {0.5}, 0},
                                         WaitCase{"half_second_at_frame_7", {0.5}, 7},
                                         WaitCase{"one_second_at_frame_1", {1.0}, 1},
                                         WaitCase{"one_second_at_frame_13", {1.0}, 13},
                                         WaitCase{"eight_dice_faces_at_start", std::vector<double>(8, 0.08), 0},
                                         WaitCase{"eight_dice_faces_at_frame_7", std::vector<double>(8, 0.08), 7},
                                         WaitCase{"eight_dice_faces_at_frame_13", std::vector<double>(8, 0.08), 13},
                                         WaitCase{"match_end_delay_at_frame_4", {1.5}, 4}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Routine, StartedInsideAnotherRunsAtOnceToItsFirstWait) {
  Journal journal;
  rt::HeadlessRuntime h(oneRecorder(journal, [](Recorder& r) {
    atFrame(r, 0, [](Recorder& self) {
      // The recorder is passed as a parameter, not captured: the lambda object is gone once this
      // statement ends, while the routine is still waiting and keeps only its parameters.
      self.startRoutine([](Recorder& me) -> rt::Routine {
        co_await rt::wait(0.2);
        me.startRoutine([](Recorder& inner) -> rt::Routine {
          inner.note("inner begins");
          co_await rt::wait(0.5);
          inner.note("inner ends");
        }(me));
        me.note("outer goes on");
      }(self));
    });
  }));
  ASSERT_TRUE(h.load("A"));
  h.runFor(1.0);
  // "inner begins" comes before "outer goes on" because startRoutine returns only when the inner
  // routine reaches its wait. That wait of 0.5 s counts from frame 6, where the inner one started,
  // not from the scene's start.
  EXPECT_EQ(journal.names(), (Names{"r awake", "r start", "r inner begins", "r outer goes on", "r inner ends"}));
  EXPECT_EQ(journal.frameOf("r inner begins"), 6);
  EXPECT_EQ(journal.frameOf("r outer goes on"), 6);
  EXPECT_EQ(journal.frameOf("r inner ends"), firstFrameAtOrAfter(6, 0.5));
}

// Counts its own destruction, so a test can see the routine's frame go with its scene.
struct Guard {
  int* destroyed;
  ~Guard() { ++*destroyed; }
};

TEST(Routine, OfAnUnloadedSceneNeverResumes) {
  Journal journal;
  bool resumed = false;
  int framesDestroyed = 0;
  rt::SceneRegistry registry;
  registry.add("A", [&](rt::Scene& s) {
    auto& r = s.create("Controller").attach<Recorder>(journal, "A");
    r.onStart = [&](Recorder& self) {
      self.startRoutine([](bool& flag, int& destroyed) -> rt::Routine {
        // Lives in the suspended routine, whose wait of 1.0 s cannot end before the load at 0.5 s,
        // so the count rises only if the unload destroys the routine.
        Guard guard{&destroyed};
        co_await rt::wait(1.0);
        flag = true;
      }(resumed, framesDestroyed));
      // Falls due in the very frame that asks for the load: that frame still belongs to A.
      self.startRoutine(self.noteAfter({0.5}, "half second"));
    };
    r.onUpdate = [](Recorder& self) {
      // The small tolerance keeps rounding in the frame time from putting the load off by a frame.
      if (self.runtime().time() >= 0.5 - 1e-9) self.runtime().loadScene("B");
    };
  });
  registry.add("B", [&journal](rt::Scene& s) { s.create("Board").attach<Recorder>(journal, "B"); });

  rt::HeadlessRuntime h(registry);
  ASSERT_TRUE(h.load("A"));
  h.runFor(0.5);
  EXPECT_EQ(h.scene().name(), "B");
  EXPECT_EQ(framesDestroyed, 1);
  // One frame holds both scenes: A's due routine runs first, then B wakes and starts at the same
  // time stamp.
  EXPECT_EQ(journal.at(0.5), (Names{"A half second", "B awake", "B start"}));
  // Goes well past the 1.0 s at which A's first routine would have set the flag.
  h.runFor(3.0);
  EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace ludo::runtime_test
