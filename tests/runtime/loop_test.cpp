// The loop over a backend of its own: each frame is the backend's input, the runtime's frame, then
// showing it; the frame in which the game ends is shown and is the last; a host's call runs a frame
// only when the clock says one is due.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/loop.h"

namespace {

using Names = std::vector<std::string>;

// A backend that notes every call, with a clock stepping frames of a tenth of a second.
struct NotingBackend final : rt::Clock, rt::Input, rt::Presenter {
  Names calls;
  bool dueNow = true;
  double now = 0;
  rt::SceneObject* pressOnNextInput = nullptr;

  void begin() override { calls.push_back("begin"); }
  [[nodiscard]] bool due() const override { return dueNow; }
  void waitForFrame() override { calls.push_back("wait"); }
  [[nodiscard]] double frameTime(const rt::Runtime&) override { return now += 0.1; }
  void frameRan(const rt::Runtime&) override { calls.push_back("ran"); }

  [[nodiscard]] bool deliver(rt::Runtime& runtime) override {
    calls.push_back("input");
    if (pressOnNextInput) runtime.queuePress(*std::exchange(pressOnNextInput, nullptr));
    return !ended();
  }
  [[nodiscard]] bool ended() const override { return platform.quitRequested; }
  void present(rt::Runtime& runtime, double time) override {
    calls.push_back("present " + std::to_string(static_cast<int>(time * 10 + 0.5)) + " " + runtime.scene()->name());
  }

  rt::Log log;
  rt::RecordingAudio audio{&now};
  rt::MemorySettingsStore settings;
  rt::RecordingPlatform platform;
  rt::OfflineAds ads;
  [[nodiscard]] rt::Backend backend() { return {{&log, &audio, &settings, &platform, &ads}, this, this, this}; }
};

// Notes its per-frame calls into the backend's list.
class Noting final : public rt::Behaviour {
 public:
  explicit Noting(Names& calls) : calls_(&calls) {}
  void update() override { calls_->push_back("update"); }

 private:
  Names* calls_;
};

// A scene with a button that ends the game, and one it loads, "B".
rt::SceneRegistry scenes(NotingBackend& b) {
  rt::SceneRegistry registry;
  registry.add("A", [&b](rt::Scene& s) {
    s.create("Controller").attach<Noting>(b.calls);
    s.create("Quit").addButton().addHandler([&b, &s] {
      b.calls.push_back("press");
      s.runtime().quit();
    });
    s.create("Load").addButton().addHandler([&b, &s] {
      b.calls.push_back("press");
      s.runtime().loadScene("B");
    });
  });
  registry.add("B", [](rt::Scene& s) { s.create("Board"); });
  return registry;
}

TEST(Loop, AFrameIsTheInputTheRuntimesFrameThenShowingItAndTheEndIsShownAndIsTheLast) {
  NotingBackend b;
  rt::Loop loop(b.backend(), scenes(b), 1);
  ASSERT_TRUE(loop.begin("A"));
  b.pressOnNextInput = loop.runtime().scene()->find("Load");
  ASSERT_TRUE(loop.frame());
  // A press that loads a scene: the frame shows the scene it ends with.
  EXPECT_EQ(b.calls, (Names{"begin", "input", "press", "update", "present 1 B", "ran"}));

  b.calls.clear();
  ASSERT_TRUE(loop.begin("A"));
  b.pressOnNextInput = loop.runtime().scene()->find("Quit");
  loop.run();
  EXPECT_EQ(b.calls, (Names{"begin", "wait", "input", "press", "update", "present 2 A", "ran"}))
      << "the frame that ends the game is shown, and no other frame runs or is waited for";
  EXPECT_EQ(loop.frames(), 2);
}

TEST(Loop, AHostsCallRunsAFrameOnlyWhenOneIsDueAndNoneOnceTheRunIsOver) {
  NotingBackend b;
  rt::Loop loop(b.backend(), scenes(b), 1);
  ASSERT_TRUE(loop.begin("A"));
  b.dueNow = false;
  EXPECT_TRUE(loop.tick());
  EXPECT_EQ(loop.frames(), 0);
  b.dueNow = true;
  EXPECT_TRUE(loop.tick());
  EXPECT_EQ(loop.frames(), 1);
  b.platform.quit();
  EXPECT_FALSE(loop.tick());
  EXPECT_EQ(loop.frames(), 1);
  EXPECT_EQ(loop.quietUntil(), std::nullopt) << "a run that is over has nothing to sleep for";
}

}  // namespace
