// The headless driver's idle skipping: the same game, far fewer frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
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
        self.scene().tweens().moveTo(t, rt::TweenArgs()
                                            .set("path", path)
                                            .set("speed", 125)
                                            .set("easetype", std::string("elastic"))
                                            .set("oncomplete", std::string("Arrived"))
                                            .set("oncompletetarget", &self.object()));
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

// A run stops at its own end even when the next thing due lies far beyond it: the frames left
// out never carry the clock past it.
TEST(Headless, ARunEndsAtItsTimeWhateverWaitsBeyondIt) {
  for (const bool skipIdle : {false, true}) {
    SCOPED_TRACE(skipIdle ? "leaving idle frames out" : "every frame");
    Journal journal;
    rt::SceneRegistry registry;
    registry.add("A", [&journal](rt::Scene& s) {
      auto& r = s.create("Controller").attach<Recorder>(journal, "r");
      r.onStart = [](Recorder& self) { self.startRoutine(self.noteAfter({10.0}, "woke")); };
    });
    rt::HeadlessRuntime::Options options;
    options.skipIdle = skipIdle;
    rt::HeadlessRuntime h(std::move(registry), options);
    ASSERT_TRUE(h.load("A"));
    h.runFor(1.0);
    EXPECT_NEAR(h.time(), 1.0, 1e-9);
    EXPECT_EQ(h.frame(), 30);
    EXPECT_FALSE(h.runUntil([] { return false; }, 2.0));
    EXPECT_NEAR(h.time(), 3.0, 1e-9);
    EXPECT_EQ(journal.frameOf("r woke"), -1);
    h.runFor(7.0);
    EXPECT_EQ(journal.frameOf("r woke"), 300);
  }
}

// Moves whose quiet frames are left out must give every contact at the frame time it has when
// each frame runs: squares of both shapes, slow and fast eases, a start inside a square, a square
// hidden and shown under the token, a second mover, a square set onto the way mid-move, fixed
// squares whose plan is kept for a way taken again after one of them moved, squares left and
// entered again, a token whose child carries an area, and moves made again from the same start:
// replayed from what the first one met, except where a square has hidden since or hides on the
// way, or another square stands somewhere else on it.
struct MoveCase {
  const char* name;
  std::function<void(rt::Scene&, Journal&)> build;
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

rt::SceneObject& square(rt::Scene& s, const std::string& name, Vec3 at, rt::ContactShape shape) {
  auto& sq = s.create(name);
  sq.setPosition(at);
  sq.addContactArea(shape);
  return sq;
}

Recorder& token(rt::Scene& s, Journal& journal, const std::string& name, Vec3 at) {
  auto& t = s.create(name);
  t.setPosition(at);
  t.addContactArea(rt::ContactShape::circle(4));
  auto& r = t.attach<Recorder>(journal, name);
  r.notePlaces = true;
  return r;
}

// After `delay`, moves `r`'s object along `path`; its completion is noted.
void moveLater(Recorder& r, double delay, std::vector<Vec3> path, double speed, std::string ease) {
  r.onStart = [=](Recorder& self) {
    self.startRoutine([](Recorder& me, double wait, std::vector<Vec3> way, double v, std::string e) -> rt::Routine {
      co_await rt::wait(wait);
      me.scene().tweens().moveTo(me.object(), rt::TweenArgs()
                                                  .set("path", way)
                                                  .set("speed", v)
                                                  .set("easetype", e)
                                                  .set("oncomplete", std::string("Arrived")));
    }(self, delay, path, speed, ease));
  };
}

// After `delay`, runs `act` once.
void later(rt::Scene& s, Journal& journal, double delay, std::function<void(rt::Scene&)> act) {
  auto& r = s.create("Later").attach<Recorder>(journal, "later");
  r.onStart = [=](Recorder& self) {
    self.startRoutine([](Recorder& me, double wait, std::function<void(rt::Scene&)> f) -> rt::Routine {
      co_await rt::wait(wait);
      f(me.scene());
      me.note("acted");
    }(self, delay, act));
  };
}

std::vector<Vec3> row(int first, int last, float y = 0) {
  std::vector<Vec3> out;
  for (int i = first; first <= last ? i <= last : i >= last; i += first <= last ? 1 : -1)
    out.push_back({40.0f * static_cast<float>(i), y, 0});
  return out;
}

void circles(rt::Scene& s, bool fixed = false) {
  for (int i = 1; i <= 8; ++i)
    square(s, "Circle " + std::to_string(i), {40.0f * static_cast<float>(i), 0, 0}, rt::ContactShape::circle(15))
        .contactArea()
        ->setFixed(fixed);
}

// At `at`, puts "token" back at the origin, and soon after sends it along the first move of
// "the same move" cases again.
void moveAgainFromStart(rt::Scene& s, Journal& j, double at) {
  later(s, j, at, [](rt::Scene& sc) { sc.find("token")->setPosition({0, 0, 0}); });
  later(s, j, at + 0.3, [](rt::Scene& sc) {
    sc.tweens().moveTo(
        *sc.find("token"),
        rt::TweenArgs().set("path", row(1, 8)).set("speed", 125).set("easetype", std::string("elastic")));
  });
}

const MoveCase kMoves[] = {
    {"circles easing out",
     [](rt::Scene& s, Journal& j) {
       circles(s);
       moveLater(token(s, j, "token", {0, 0, 0}), 0.5, row(1, 8), 125, "elastic");
     }},
    {"rectangles slow and linear",
     [](rt::Scene& s, Journal& j) {
       for (int i = 1; i <= 6; ++i)
         square(s, "Rect " + std::to_string(i), {40.0f * static_cast<float>(i), i % 2 ? 0.0f : 9.0f, 0},
                rt::ContactShape::rect(22.0f + 4.0f * static_cast<float>(i), 18));
       moveLater(token(s, j, "token", {0, 0, 0}), 0.3, {{120, 4, 0}, {260, 6, 0}}, 30, "linear");
     }},
    {"starting inside and coming back",
     [](rt::Scene& s, Journal& j) {
       circles(s);
       moveLater(token(s, j, "token", {40, 0, 0}), 0.2, {{120, 0, 0}, {40, 2, 0}}, 60, "easeInOutSine");
     }},
    {"a square hidden and shown under it",
     [](rt::Scene& s, Journal& j) {
       circles(s);
       moveLater(token(s, j, "token", {0, 0, 0}), 0.2, row(1, 5), 20, "linear");
       // Hidden while the token is inside it, after the frame's sweep (by a completion), the
       // overlap ends at the next sweep; shown again, it begins anew where the token lands from a jump.
       Recorder& hider = token(s, j, "hider", {0, 300, 0});
       moveLater(hider, 3.7, {{20, 300, 0}}, 200, "linear");
       hider.onArrived = [](Recorder& self) { self.scene().find("Circle 2")->setActive(false); };
       later(s, j, 4.4, [](rt::Scene& sc) { sc.find("Circle 2")->setActive(true); });
       later(s, j, 4.6, [](rt::Scene& sc) { sc.find("token")->setPosition({85, 0, 0}); });
     }},
    {"two movers crossing",
     [](rt::Scene& s, Journal& j) {
       circles(s);
       moveLater(token(s, j, "token", {0, 0, 0}), 0.2, row(1, 6), 90, "elastic");
       moveLater(token(s, j, "other", {280, 0, 0}), 0.4, row(6, 1), 70, "linear");
     }},
    {"a square set onto its way",
     [](rt::Scene& s, Journal& j) {
       circles(s);
       square(s, "Visitor", {100, 200, 0}, rt::ContactShape::circle(10));
       moveLater(token(s, j, "token", {0, 0, 0}), 0.2, row(1, 8), 60, "linear");
       later(s, j, 1.5, [](rt::Scene& sc) { sc.find("Visitor")->setPosition({250, 0, 0}); });
     }},
    {"fixed squares one moved onto a way taken again and one hidden",
     [](rt::Scene& s, Journal& j) {
       circles(s, true);
       square(s, "Fixed rect", {180, 8, 0}, rt::ContactShape::rect(30, 20)).contactArea()->setFixed(true);
       square(s, "Wanderer", {100, 200, 0}, rt::ContactShape::circle(10)).contactArea()->setFixed(true);
       moveLater(token(s, j, "token", {0, 0, 0}), 0.2, row(1, 8), 125, "elastic");
       moveLater(token(s, j, "second", {0, 0, 0}), 3.0, row(8, 1, 4), 90, "linear");
       later(s, j, 3.5, [](rt::Scene& sc) { sc.find("Circle 4")->setActive(false); });
       // The same way again, from the same start: a plan kept for it must know the square moved.
       later(s, j, 8.0, [](rt::Scene& sc) { sc.find("token")->setPosition({0, 0, 0}); });
       later(s, j, 8.2, [](rt::Scene& sc) { sc.find("Wanderer")->setPosition({100, 0, 0}); });
       later(s, j, 8.5, [](rt::Scene& sc) {
         sc.tweens().moveTo(
             *sc.find("token"),
             rt::TweenArgs().set("path", row(1, 8)).set("speed", 40).set("easetype", std::string("linear")));
       });
     }},
    {"leaving squares far apart and coming back through them",
     [](rt::Scene& s, Journal& j) {
       for (int i = 0; i < 3; ++i)
         square(s, "Far " + std::to_string(i), {60.0f + 120.0f * static_cast<float>(i), 0, 0},
                rt::ContactShape::circle(15))
             .contactArea()
             ->setFixed(i != 1);
       moveLater(token(s, j, "token", {0, 0, 0}), 0.2, {{360, 0, 0}, {0, 4, 0}}, 80, "linear");
     }},
    // The frame a move starts in and the one it ends in run anyway; their ways are short.
    {"entering a circle in the first frame of a move",
     [](rt::Scene& s, Journal& j) {
       circles(s);
       // Another move first, far off, so frames are already being left out when this one starts.
       moveLater(token(s, j, "other", {0, 300, 0}), 0.1, {{20, 300, 0}}, 200, "linear");
       // A hair short of Circle 1's edge: the first frame's way, a few millionths long, crosses it.
       moveLater(token(s, j, "token", {20.99999f, 0, 0}), 0.4, {{180, 0, 0}}, 125, "linear");
     }},
    {"entering a circle in the last frame of a move",
     [](rt::Scene& s, Journal& j) {
       circles(s);
       // 1.5 a frame: the last frame goes from 100.5 to 101.5, over Circle 3's edge at 101.
       moveLater(token(s, j, "token", {0, 0, 0}), 0.2, {{101.5f, 0, 0}}, 45, "linear");
     }},
    // A lone move over fixed squares alone is recorded; a later one like it replays the record
    // unless what it stands on differs: a square hidden before it starts or while it goes.
    {"the same move over fixed squares again and again",
     [](rt::Scene& s, Journal& j) {
       circles(s, true);
       moveLater(token(s, j, "token", {0, 0, 0}), 0.2, row(1, 8), 125, "elastic");
       moveAgainFromStart(s, j, 3.0);
       later(s, j, 6.1, [](rt::Scene& sc) { sc.find("Circle 3")->setActive(false); });
       moveAgainFromStart(s, j, 6.0);
       later(s, j, 8.9, [](rt::Scene& sc) { sc.find("Circle 3")->setActive(true); });
       moveAgainFromStart(s, j, 9.0);
       later(s, j, 9.6, [](rt::Scene& sc) { sc.find("Circle 6")->setActive(false); });
     }},
    {"the same move again with another square on its way there again and elsewhere on it",
     [](rt::Scene& s, Journal& j) {
       circles(s, true);
       square(s, "Visitor", {100, 300, 0}, rt::ContactShape::circle(10));
       moveLater(token(s, j, "token", {0, 0, 0}), 0.2, row(1, 8), 125, "elastic");
       for (const double at : {3.0, 6.0, 9.0}) moveAgainFromStart(s, j, at);
       later(s, j, 3.1, [](rt::Scene& sc) { sc.find("Visitor")->setPosition({200, 0, 0}); });
       later(s, j, 9.1, [](rt::Scene& sc) { sc.find("Visitor")->setPosition({120, 0, 0}); });
     }},
    {"a child with an area",
     [](rt::Scene& s, Journal& j) {
       circles(s);
       Recorder& t = token(s, j, "token", {0, 0, 0});
       auto& child = s.create("Child", &t.object());
       child.setLocalPosition({0, 12, 0});
       child.addContactArea(rt::ContactShape::circle(3));
       child.attach<Recorder>(j, "child");
       moveLater(t, 0.2, row(1, 6, 0), 80, "elastic");
     }},
};

class QuietFrames : public testing::TestWithParam<MoveCase> {};

TEST_P(QuietFrames, LeavingThemOutGivesTheSameContactsAtTheSameTimes) {
  auto registry = [](Journal& journal) {
    rt::SceneRegistry r;
    r.add("A", [&journal](rt::Scene& s) { GetParam().build(s, journal); });
    return r;
  };
  Journal every, skipping;
  rt::HeadlessRuntime::Options skip;
  skip.skipIdle = true;
  rt::HeadlessRuntime a(registry(every), rt::HeadlessRuntime::Options{});
  rt::HeadlessRuntime b(registry(skipping), skip);
  ASSERT_TRUE(a.load("A"));
  ASSERT_TRUE(b.load("A"));
  a.runFor(12.0);
  b.runFor(12.0);

  EXPECT_EQ(every.events, skipping.events);
  EXPECT_GE(std::count_if(every.events.begin(), every.events.end(),
                          [](const Event& e) { return e.what.find(" contact ") != std::string::npos; }),
            3);
  EXPECT_GE(std::count_if(every.events.begin(), every.events.end(),
                          [](const Event& e) { return e.what.ends_with(" Arrived"); }),
            1);
  for (const char* name : {"token", "other", "second"})
    if (auto* o = a.scene().find(name)) {
      EXPECT_EQ(o->position(), b.scene().find(name)->position()) << name;
    }
  EXPECT_LT(b.frames(), a.frames());
}

INSTANTIATE_TEST_SUITE_P(Moves, QuietFrames, testing::ValuesIn(kMoves), [](const auto& tested) {
  std::string name = tested.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

}  // namespace
}  // namespace ludo::runtime_test
