// An image's picture: only a change of picture counts as a change of the scene.
#include <gtest/gtest.h>

#include <vector>

#include "recorder.h"

namespace ludo::runtime_test {
namespace {

TEST(Image, CountsOnlyAChangeOfPicture) {
  rt::SceneRegistry registry;
  registry.add("A", [](rt::Scene& s) { s.create("Dice").addImage(rt::Picture{5, 1}); });
  rt::HeadlessRuntime h(std::move(registry), {});
  ASSERT_TRUE(h.load("A"));
  rt::Image& image = *h.scene().find("Dice")->image();

  struct Case {
    rt::Picture picture;
    bool changes;
  };
  // Another parameter of the same kind, the same again, another kind, each parameter, none.
  const std::vector<Case> cases{{{5, 2}, true},       {{5, 2}, false},       {{6, 2}, true},        {{6, 2, 1}, true},
                                {{6, 2, 1, 1}, true}, {rt::Picture{}, true}, {rt::Picture{}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture.describe());
    const std::uint64_t before = h.scene().changes();
    image.setPicture(c.picture);
    EXPECT_EQ(image.picture(), c.picture);
    EXPECT_EQ(h.scene().changes() - before, c.changes ? 1u : 0u);
  }
}

}  // namespace
}  // namespace ludo::runtime_test
