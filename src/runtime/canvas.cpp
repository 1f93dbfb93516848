// Colour arithmetic shared by everything that draws.
#include "runtime/canvas.h"

#include <algorithm>
#include <cmath>

namespace rt {

Color withAlpha(Color c, float alpha) {
  c.a = static_cast<std::uint8_t>(std::clamp(static_cast<float>(c.a) * alpha, 0.0f, 255.0f));
  return c;
}

}  // namespace rt
