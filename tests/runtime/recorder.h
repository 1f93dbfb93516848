// A tiny scene kit for the runtime's tests: a behaviour that notes every call it receives, with
// the frame time, so a test can read back what ran, in which order and when.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "runtime/headless/headless_runtime.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace ludo::runtime_test {

inline constexpr double kFrame = rt::HeadlessRuntime::kFrame;

struct Event {
  double time;
  std::string what;
  friend bool operator==(const Event&, const Event&) = default;
};

struct Journal {
  std::vector<Event> events;
  void note(const rt::Runtime& runtime, std::string what) { events.push_back({runtime.time(), std::move(what)}); }
  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.what);
    return out;
  }
  // What was noted in the frame at `time`, in order.
  [[nodiscard]] std::vector<std::string> at(double time) const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (std::abs(e.time - time) < 1e-9) out.push_back(e.what);
    return out;
  }
  // The frame number of the first event named `what`, or -1.
  [[nodiscard]] std::int64_t frameOf(const std::string& what) const {
    for (auto& e : events)
      if (e.what == what) return std::llround(e.time / kFrame);
    return -1;
  }
};

// The first frame at or after `start` + `seconds`, counted in frames from the scene's start.
inline std::int64_t firstFrameAtOrAfter(std::int64_t startFrame, double seconds) {
  return startFrame + static_cast<std::int64_t>(std::ceil(seconds / kFrame - 1e-6));
}

class Recorder : public rt::Behaviour {
 public:
  Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {
    exposeMethod("Arrived", [this] {
      note("Arrived");
      if (onArrived) onArrived(*this);
    });
  }

  void awake() override { note("awake"); }
  void start() override {
    note("start");
    if (onStart) onStart(*this);
  }
  void update() override {
    if (noteUpdates) note("update");
    if (onUpdate) onUpdate(*this);
  }
  void onContact(rt::SceneObject& other) override {
    if (!noteContacts) return;
    if (!notePlaces) {
      note("contact " + other.name());
      return;
    }
    // Where it stands then, to the bit.
    const rt::Vec3 p = object().position();
    char place[96];
    std::snprintf(place, sizeof place, " at %a %a", static_cast<double>(p.x), static_cast<double>(p.y));
    note("contact " + other.name() + place);
  }

  void note(const std::string& what) { journal_->note(runtime(), label_ + " " + what); }

  // Waits each of `waits` in turn, then notes `what`.
  rt::Routine noteAfter(std::vector<double> waits, std::string what) {
    for (double w : waits) co_await rt::wait(w);
    note(what);
  }

  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onArrived;
  bool noteUpdates = false;
  bool noteContacts = true;
  bool notePlaces = false;  // a contact is noted with where the object stands

 private:
  Journal* journal_;
  std::string label_;
};

// Runs `body` once, in the update of frame `frame` (frame 0 is the scene start itself).
inline void atFrame(Recorder& r, std::int64_t frame, std::function<void(Recorder&)> body) {
  if (frame == 0) {
    r.onStart = std::move(body);
    return;
  }
  r.onUpdate = [frame, body = std::move(body)](Recorder& self) {
    if (std::llround(self.runtime().time() / kFrame) == frame) body(self);
  };
}

// Steps whole frames up to and including frame `last`.
inline void stepTo(rt::HeadlessRuntime& h, std::int64_t last) {
  while (h.frame() < last) h.step();
}

}  // namespace ludo::runtime_test
