// The logical canvas every scene is laid out on, in scene units: portrait, 9:16; windows
// letterbox it.
#pragma once

namespace rt {

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

}  // namespace rt
