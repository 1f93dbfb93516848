// The tween facility as a token's move uses it: duration from the speed, the default ease,
// the exact end on the last point and a single completion.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "recorder.h"
#include "runtime/tween.h"

namespace ludo::runtime_test {
namespace {

using rt::Vec3;

// Runs token moves in a headless runtime and checks when they end, where they end and who is told.
// MoveScene builds a scene whose controller starts the tween at a chosen frame, and its journal
// records the completion by receiver and frame. The tests set the arguments before loading the
// scene, step the runtime, then read the journal or the token's position. The scene's callbacks
// hold a pointer to the MoveScene, so it must outlive the runtime's use of them. The curve test
// needs no scene and checks the sampled path alone.
float polylineLength(Vec3 start, const std::vector<Vec3>& points) {
  float total = 0;
  for (Vec3 p : points) {
    total += rt::distance(start, p);
    start = p;
  }
  return total;
}

// A token with a recorder and a controller that receives the completion.
struct MoveScene {
  Journal journal;
  rt::TweenArgs args;
  std::string completion = "Arrived";
  std::int64_t startFrame = 0;
  Vec3 from{100, 100, 0};
  // An ease found by name as the scene is built, as settings made once for many moves find theirs.
  const char* easeFoundAtBuild = nullptr;

  rt::SceneRegistry registry() {
    rt::SceneRegistry r;
    r.add("A", [this](rt::Scene& s) {
      if (easeFoundAtBuild) args.set("easetype", rt::easeByName(easeFoundAtBuild));
      auto& token = s.create("Token");
      token.setPosition(from);
      // The token answers to the same method name, so a completion sent to it would show.
      token.attach<Recorder>(journal, "token");
      auto& controller = s.create("Controller");
      auto& ctl = controller.attach<Recorder>(journal, "ctl");
      atFrame(ctl, startFrame, [this, &token, &controller](Recorder& self) {
        rt::TweenArgs a = args;
        a.set("oncomplete", completion);
        a.set("oncompletetarget", &controller);
        self.scene().tweens().moveTo(token, a);
      });
    });
    return r;
  }
};

struct DurationCase {
  const char* name;
  // Decides how the points are read: "position" uses only the first one, "path" uses them all.
  const char* kind;  // "position" or "path"
  std::vector<Vec3> points;
  std::int64_t startFrame;
  friend void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }
};

class TweenDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(TweenDuration, IsTheLengthOfTheMoveOverTheSpeedWhateverTheTime) {
  const DurationCase& c = GetParam();
  MoveScene m;
  m.startFrame = c.startFrame;
  const bool straight = std::string(c.kind) == "position";
  m.args = straight ? rt::TweenArgs().set("position", c.points.front()) : rt::TweenArgs().set("path", c.points);
  // The move's own settings, as the token handler passes them.
  m.args.set("speed", 125)
      .set("time", 2.0f)
      .set("easetype", std::string("elastic"))
      .set("looptype", std::string("none"));

  std::vector<Vec3> all{m.from};
  all.insert(all.end(), c.points.begin(), c.points.end());
  const float length = straight ? rt::distance(m.from, c.points.front()) : rt::catmullRom(all).length();
  // The smooth curve is a little longer than the straight legs between its points, never shorter.
  EXPECT_GE(length, polylineLength(m.from, c.points) - 1e-3f);
  EXPECT_LE(length, polylineLength(m.from, c.points) * 1.1f);

  rt::HeadlessRuntime h(m.registry());
  ASSERT_TRUE(h.load("A"));
  const std::int64_t expected = firstFrameAtOrAfter(c.startFrame, length / 125.0);
  stepTo(h, expected + 10);
  EXPECT_EQ(m.journal.frameOf("ctl Arrived"), expected);
}

// The diagonal runs 300 across and 400 down, so 500 units and 4 s. Case names become test names
// and must be unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Moves, TweenDuration,
    testing::Values(DurationCase{"straight_100_units_at_start", "position", {{200, 100, 0}}, 0},
                    DurationCase{"straight_100_units_at_frame_5", "position", {{200, 100, 0}}, 5},
                    DurationCase{"diagonal_at_frame_2", "position", {{400, 500, 0}}, 2},
                    DurationCase{"row_of_four_squares_at_frame_3",
                                 "path",
                                 {{140, 100, 0}, {180, 100, 0}, {220, 100, 0}, {260, 100, 0}},
                                 3},
                    DurationCase{"round_a_corner_at_frame_9",
                                 "path",
                                 {{140, 100, 0}, {180, 100, 0}, {180, 140, 0}, {180, 180, 0}, {220, 180, 0}},
                                 9}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(Tween, TheElasticEaseIsTheExponentialEaseOut) {
  MoveScene m;
  m.startFrame = 4;
  m.args = rt::TweenArgs().set("position", Vec3{400, 100, 0}).set("time", 1.0).set("easetype", std::string("elastic"));
  rt::HeadlessRuntime h(m.registry());
  ASSERT_TRUE(h.load("A"));
  stepTo(h, m.startFrame);
  rt::SceneObject& token = *h.scene().find("Token");
  for (int k = 0; k < 30; ++k) {
    const double t = k / 30.0;
    EXPECT_NEAR(token.position().x, 100 + 300 * (1 - std::exp2(-10 * t)), 0.01) << "frame " << k << " of the move";
    EXPECT_EQ(token.position().y, 100);
    h.step();
  }
  EXPECT_EQ(token.position(), (Vec3{400, 100, 0}));
}

// A misspelt ease or completion would leave a match waiting for a call that never comes: the
// scene that asks for such a move fails while it is built, and nothing moves.
TEST(Tween, AMoveThatNamesNothingFailsWhenTheSceneIsBuilt) {
  struct Case {
    const char* what;
    const char* ease;
    const char* completion;
  };
  for (const Case& c : {Case{"ease", "elastik", "Arrived"}, Case{"completion", "elastic", "Arived"}}) {
    SCOPED_TRACE(c.what);
    MoveScene m;
    m.args = rt::TweenArgs().set("position", Vec3{400, 100, 0}).set("easetype", std::string(c.ease));
    m.completion = c.completion;
    rt::HeadlessRuntime h(m.registry());
    EXPECT_THROW((void)h.load("A"), rt::UnknownName);
  }
}

// Settings built once for many moves (the board's) find their ease as they are built: a misspelt
// one stops the scene's load, long before the first move that would use it.
TEST(Tween, AnEaseFoundWhenTheSettingsAreBuiltFailsThereNotAtTheFirstMove) {
  for (const char* ease : {"elastic", "elastik"}) {
    SCOPED_TRACE(ease);
    MoveScene m;
    m.startFrame = 20;
    m.args = rt::TweenArgs().set("position", Vec3{400, 100, 0});
    m.easeFoundAtBuild = ease;
    rt::HeadlessRuntime h(m.registry());
    if (std::string(ease) == "elastic") {
      ASSERT_TRUE(h.load("A"));
      stepTo(h, m.startFrame + 40);
      EXPECT_EQ(h.scene().find("Token")->position(), (Vec3{400, 100, 0}));
      EXPECT_EQ(m.journal.frameOf("ctl Arrived"), m.startFrame + 30) << "one second, the default time";
      continue;
    }
    try {
      (void)h.load("A");
      ADD_FAILURE() << "the scene was built with a misspelt ease";
    } catch (const rt::UnknownName& e) {
      EXPECT_STREQ(e.what(), "no ease is named \"elastik\"");
    }
  }
}

TEST(Tween, WithNeitherSpeedNorTimeAMoveTakesOneSecond) {
  MoveScene m;
  m.startFrame = 3;
  m.args = rt::TweenArgs().set("position", Vec3{400, 100, 0}).set("easetype", std::string("linear"));
  rt::HeadlessRuntime h(m.registry());
  ASSERT_TRUE(h.load("A"));
  stepTo(h, m.startFrame + 15);
  EXPECT_NEAR(h.scene().find("Token")->position().x, 250, 0.01) << "halfway through its second";
  stepTo(h, m.startFrame + 40);
  EXPECT_EQ(m.journal.frameOf("ctl Arrived"), m.startFrame + 30);
}

// Each ease by its name, against its formula, a quarter, half and three quarters of the way.
TEST(Ease, EveryNamedEaseFollowsItsCurve) {
  constexpr double pi = 3.14159265358979323846;
  struct Case {
    const char* name;
    double (*curve)(double);
  };
  const Case cases[] = {
      {"linear", [](double t) { return t; }},
      {"easeInQuad", [](double t) { return t * t; }},
      {"easeOutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
      {"easeInOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
      {"easeInSine", [](double t) { return 1 - std::cos(t * pi / 2); }},
      {"easeOutSine", [](double t) { return std::sin(t * pi / 2); }},
      {"easeInOutSine", [](double t) { return (1 - std::cos(t * pi)) / 2; }},
      {"easeInExpo", [](double t) { return std::exp2(10 * t - 10); }},
      {"easeOutExpo", [](double t) { return 1 - std::exp2(-10 * t); }},
      {"easeInOutExpo",
       [](double t) { return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2; }},
  };
  for (const Case& c : cases) {
    const rt::EaseFunction ease = rt::easeByName(c.name);
    for (const double t : {0.25, 0.5, 0.75})
      EXPECT_NEAR(ease(static_cast<float>(t)), c.curve(t), 1e-5) << c.name << " at " << t;
    EXPECT_NEAR(ease(0), 0, 1e-3) << c.name;
    EXPECT_NEAR(ease(1), 1, 1e-3) << c.name;
  }
}

TEST(Tween, EndsExactlyOnTheLastPointAndCompletesOnceOnItsTarget) {
  MoveScene m;
  m.startFrame = 2;
  const std::vector<Vec3> path{{131.7f, 97.3f, 0}, {171.1f, 140.9f, 0}, {213.3f, 139.7f, 0}};
  m.args = rt::TweenArgs().set("path", path).set("speed", 125).set("easetype", std::string("elastic"));
  rt::HeadlessRuntime h(m.registry());
  ASSERT_TRUE(h.load("A"));
  ASSERT_TRUE(h.runUntil([&] { return m.journal.frameOf("ctl Arrived") >= 0; }, 5.0));
  EXPECT_EQ(h.scene().find("Token")->position(), path.back());
  h.runFor(3.0);
  int completions = 0;
  for (const std::string& name : m.journal.names()) completions += name.find("Arrived") != std::string::npos;
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(m.journal.frameOf("token Arrived"), -1);
  EXPECT_FALSE(h.scene().tweens().active());
}

TEST(Curve, PassesThroughTheStartAndEveryPointInOrder) {
  const std::vector<Vec3> points{{0, 0, 0}, {40, 0, 0}, {80, 0, 0}, {80, 40, 0}, {120, 40, 0}, {120, 0, 0}};
  const rt::Curve curve = rt::catmullRom(points);
  ASSERT_FALSE(curve.samples.empty());
  EXPECT_EQ(curve.samples.front(), points.front());
  EXPECT_EQ(curve.samples.back(), points.back());
  std::size_t next = 0;
  float lastDistance = -1;
  for (std::size_t i = 0; i < curve.samples.size() && next < points.size(); ++i) {
    // Exact equality is meant: each given point must itself be a sample, not just lie near one.
    if (curve.samples[i] == points[next]) {
      // Starting lastDistance at -1 lets the first point pass at distance 0; later points must lie
      // strictly further along.
      EXPECT_GT(curve.lengthAt[i], lastDistance);
      EXPECT_EQ(curve.at(curve.lengthAt[i]), points[next]);
      lastDistance = curve.lengthAt[i];
      ++next;
    }
  }
  EXPECT_EQ(next, points.size()) << "the curve misses point " << next;
}

}  // namespace
}  // namespace ludo::runtime_test
