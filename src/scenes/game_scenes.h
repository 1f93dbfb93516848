// The game's two scenes, "Main Menu" and "Ludo", registered by name.
#pragma once

#include "runtime/scenes.h"

namespace ludo {

inline constexpr const char* kMainMenuScene = "Main Menu";
inline constexpr const char* kBoardScene = "Ludo";

void buildMainMenu(rt::Scene& scene);
void buildBoard(rt::Scene& scene);

// Both scenes; the runtime loads "Main Menu" first.
[[nodiscard]] rt::SceneRegistry gameScenes();

}  // namespace ludo
