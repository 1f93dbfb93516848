// Measures, from a scene's objects and their looks, what a player's eye and thumb meet: the
// contrast of every shown text against what is drawn behind it, and the size of and the gaps
// between the buttons a press would reach.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/scene.h"

namespace ludo::look_test {

// WCAG's contrast ratio of two opaque colours, 1 to 21.
[[nodiscard]] double contrast(rt::Color a, rt::Color b);
// Greyscale level (Rec. 601 luma, 0 to 255), as a greyscale print or screen shows a colour.
[[nodiscard]] double luma(rt::Color c);

// The flat colour a picture lays down at a point of its box (offsets from its centre, in
// canvas units), or nothing when that is not known.
using PictureGround = std::function<std::optional<rt::Color>(rt::Picture picture, float dx, float dy)>;

struct Limits {
  double text = 4.5;       // the least contrast of text
  double largeText = 3.0;  // of bold text of `largeSize` or more
  float largeSize = 28;
  float button = 96;  // the least width and height of a button
  float gap = 24;     // the least room between two buttons
};

// One line per text that reads below its limit at some point of its box.
[[nodiscard]] std::vector<std::string> contrastProblems(const rt::Scene& scene, const PictureGround& ground,
                                                        const Limits& limits = {});
// One line per button that is too small, and per pair of buttons too close.
[[nodiscard]] std::vector<std::string> buttonProblems(const rt::Scene& scene, const Limits& limits = {});

}  // namespace ludo::look_test
