// An image's picture: a new name, longer, shorter or as long as the old one, is shown whole, and
// only a change of name counts as a change of the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recorder.h"

namespace ludo::runtime_test {
namespace {

TEST(Image, ShowsEachNewPictureWholeAndCountsOnlyChanges) {
  rt::SceneRegistry registry;
  registry.add("A", [](rt::Scene& s) { s.create("Dice").addImage("dice_roll_1"); });
  rt::HeadlessRuntime h(std::move(registry), {});
  ASSERT_TRUE(h.load("A"));
  rt::Image& image = *h.scene().find("Dice")->image();

  struct Case {
    const char* picture;
    bool changes;
  };
  // As long and differing at the end, at the start, and in the middle; the same; shorter; longer.
  const std::vector<Case> cases{{"dice_roll_2", true},  {"xice_roll_2", true}, {"xice_rXll_2", true},
                                {"xice_rXll_2", false}, {"dice_6", true},      {"a_much_longer_picture_name", true},
                                {"dice_roll_1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const std::uint64_t before = h.scene().changes();
    image.setPicture(std::string(c.picture));
    EXPECT_EQ(image.picture(), c.picture);
    EXPECT_EQ(h.scene().changes() - before, c.changes ? 1u : 0u);
  }
}

}  // namespace
}  // namespace ludo::runtime_test
