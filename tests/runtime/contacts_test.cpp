// Contacts between a token and a row of squares: swept tween moves, jumps, the starting
// state, re-entry and hidden squares.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "recorder.h"

namespace ludo::runtime_test {
namespace {

using Names = std::vector<std::string>;
using rt::Vec3;

constexpr int kSquares = 8;
Vec3 squareAt(int i) { return {40.0f * static_cast<float>(i), 0, 0}; }  // "Square i", i = 1..8

// A token (radius 4) at `tokenStart` and eight squares (radius 15) 40 units apart on a row.
struct Row {
  Journal journal;
  Vec3 tokenStart{0, 0, 0};
  std::function<void(rt::Scene&)> extra;
  std::function<void(Recorder&)> script;

  rt::SceneRegistry registry() {
    rt::SceneRegistry r;
    r.add("A", [this](rt::Scene& s) {
      auto& group = s.create("Group");
      for (int i = 1; i <= kSquares; ++i) {
        auto& sq = s.create("Square " + std::to_string(i), &group);
        sq.setPosition(squareAt(i));
        sq.addContactArea(rt::ContactShape::circle(15));
        sq.setTag("blocks");
      }
      auto& token = s.create("Token");
      token.setPosition(tokenStart);
      token.addContactArea(rt::ContactShape::circle(4));
      auto& rec = token.attach<Recorder>(journal, "token");
      if (script) script(rec);
      if (extra) extra(s);
    });
    return r;
  }
};

std::vector<Vec3> squaresFrom(int first, int last) {
  std::vector<Vec3> out;
  for (int i = first; first <= last ? i <= last : i >= last; i += first <= last ? 1 : -1) out.push_back(squareAt(i));
  return out;
}

Names contactsWith(std::initializer_list<int> squares) {
  Names out;
  for (int i : squares) out.push_back("token contact Square " + std::to_string(i));
  return out;
}

Names contactsNoted(const Journal& j) {
  Names out;
  for (auto& n : j.names())
    if (n.starts_with("token contact") || n == "token Arrived") out.push_back(n);
  return out;
}

struct FastCase {
  const char* name;
  bool path;
  friend void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }
};

class FastMove : public testing::TestWithParam<FastCase> {};

TEST_P(FastMove, DeliversEverySquareInOrderBeforeItsCompletion) {
  Row row;
  row.script = [path = GetParam().path](Recorder& r) {
    atFrame(r, 2, [path](Recorder& self) {
      rt::TweenArgs args = path ? rt::TweenArgs().set("path", squaresFrom(1, kSquares))
                                : rt::TweenArgs().set("position", squareAt(kSquares));
      args.set("speed", 3000).set("easetype", std::string("elastic")).set("oncomplete", std::string("Arrived"));
      self.scene().tweens().moveTo(self.object(), args);
    });
  };
  rt::HeadlessRuntime h(row.registry());
  ASSERT_TRUE(h.load("A"));
  h.runFor(2.0);

  Names expected = contactsWith({1, 2, 3, 4, 5, 6, 7, 8});
  expected.push_back("token Arrived");
  EXPECT_EQ(contactsNoted(row.journal), expected);
  // The move is fast enough to be worth the test: one frame crosses several squares.
  std::map<double, int> perFrame;
  for (auto& e : row.journal.events)
    if (e.what.starts_with("token contact")) ++perFrame[e.time];
  int most = 0;
  for (auto& [time, n] : perFrame) most = std::max(most, n);
  EXPECT_GE(most, 3);
}

INSTANTIATE_TEST_SUITE_P(Moves, FastMove, testing::Values(FastCase{"path", true}, FastCase{"position", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Contact, AJumpCountsOnlyWhereItLands) {
  Row row;
  row.script = [](Recorder& r) { atFrame(r, 2, [](Recorder& self) { self.object().setPosition(squareAt(6)); }); };
  rt::HeadlessRuntime h(row.registry());
  ASSERT_TRUE(h.load("A"));
  h.runFor(1.0);
  EXPECT_EQ(contactsNoted(row.journal), contactsWith({6}));
  EXPECT_EQ(row.journal.frameOf("token contact Square 6"), 2);
}

// A jump far away ends the overlaps it leaves behind, so jumping back is a contact again.
TEST(Contact, AJumpEndsTheOverlapsItLeaves) {
  Row row;
  row.tokenStart = squareAt(1);
  row.script = [](Recorder& r) {
    r.onUpdate = [](Recorder& self) {
      const auto frame = std::llround(self.runtime().time() / kFrame);
      if (frame == 2) self.object().setPosition(squareAt(8));
      if (frame == 4) self.object().setPosition(squareAt(1));
    };
  };
  rt::HeadlessRuntime h(row.registry());
  ASSERT_TRUE(h.load("A"));
  h.runFor(1.0);
  EXPECT_EQ(contactsNoted(row.journal), contactsWith({8, 1}));
}

TEST(Contact, OverlapsAtSceneStartAreNoContactButLeavingAndComingBackIs) {
  Row row;
  row.tokenStart = squareAt(1);
  // Two areas away from the row that overlap each other from the start.
  row.extra = [&row](rt::Scene& s) {
    for (float x : {0.0f, 10.0f}) {
      auto& o = s.create("Pair");
      o.setPosition({x, 300, 0});
      o.addContactArea(rt::ContactShape::circle(15));
      o.attach<Recorder>(row.journal, "pair");
    }
  };
  row.script = [](Recorder& r) {
    r.onUpdate = [](Recorder& self) {
      const auto frame = std::llround(self.runtime().time() / kFrame);
      rt::TweenSystem& tweens = self.scene().tweens();
      if (frame == 5) tweens.moveTo(self.object(), rt::TweenArgs().set("path", squaresFrom(2, 3)).set("speed", 400));
      if (frame == 40) tweens.moveTo(self.object(), rt::TweenArgs().set("path", squaresFrom(2, 1)).set("speed", 400));
      if (frame == 75) self.object().setPosition({500, 500, 0});
      if (frame == 76) self.object().setPosition(squareAt(1));
      if (frame == 77) self.object().setPosition(squareAt(1) + Vec3{2, 0, 0});
    };
  };
  rt::HeadlessRuntime h(row.registry());
  ASSERT_TRUE(h.load("A"));
  h.step();
  EXPECT_EQ(contactsNoted(row.journal), Names{});
  h.runFor(3.0);
  EXPECT_EQ(contactsNoted(row.journal), contactsWith({2, 3, 2, 1, 1}));
  for (auto& name : row.journal.names()) EXPECT_FALSE(name.starts_with("pair contact")) << name;
}

TEST(Contact, AHiddenSquareIsNotEntered) {
  Row row;
  row.extra = [](rt::Scene& s) {
    s.find("Square 3")->setActive(false);
    // Square 6 is shown itself but sits in a hidden group.
    auto& hiddenGroup = s.create("Hidden group");
    hiddenGroup.setActive(false);
    auto& moved = s.create("Square 6b", &hiddenGroup);
    moved.setPosition(squareAt(6) + Vec3{0, 1, 0});
    moved.addContactArea(rt::ContactShape::circle(15));
  };
  row.script = [](Recorder& r) {
    r.onUpdate = [](Recorder& self) {
      const auto frame = std::llround(self.runtime().time() / kFrame);
      if (frame == 2)
        self.scene().tweens().moveTo(self.object(), rt::TweenArgs().set("path", squaresFrom(1, 7)).set("speed", 1000));
      if (frame == 60) self.object().setPosition(squareAt(3));
    };
  };
  rt::HeadlessRuntime h(row.registry());
  ASSERT_TRUE(h.load("A"));
  h.runFor(3.0);
  EXPECT_EQ(contactsNoted(row.journal), contactsWith({1, 2, 4, 5, 6, 7}));
}

TEST(Contact, AnOverlapEndsWhileItsSquareIsHidden) {
  Row row;
  row.tokenStart = squareAt(1);
  row.script = [](Recorder& r) {
    r.onUpdate = [](Recorder& self) {
      const auto frame = std::llround(self.runtime().time() / kFrame);
      rt::SceneObject& first = *self.scene().find("Square 1");
      if (frame == 2) first.setActive(false);
      if (frame == 3)
        self.scene().tweens().moveTo(self.object(), rt::TweenArgs().set("position", squareAt(2)).set("speed", 400));
      if (frame == 20) first.setActive(true);
      if (frame == 21)
        self.scene().tweens().moveTo(self.object(), rt::TweenArgs().set("position", squareAt(1)).set("speed", 400));
    };
  };
  rt::HeadlessRuntime h(row.registry());
  ASSERT_TRUE(h.load("A"));
  h.runFor(2.0);
  EXPECT_EQ(contactsNoted(row.journal), contactsWith({2, 1}));
}

}  // namespace
}  // namespace ludo::runtime_test
