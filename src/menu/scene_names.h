// The names of the game's two scenes, by which the menu, the match and the registry of scenes
// know them.
#pragma once

namespace ludo {

inline constexpr const char* kMainMenuScene = "Main Menu";
inline constexpr const char* kBoardScene = "Ludo";

}  // namespace ludo
