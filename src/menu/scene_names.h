// The names of the game's scenes, by which the menu, the match and the registry of scenes
// know them.
#pragma once

namespace ludo {

inline constexpr const char* kMainMenuScene = "Main Menu";
inline constexpr const char* kBoardScene = "Ludo";
// The record of this device's matches, and the rules told page by page; both return to the menu.
inline constexpr const char* kRecordScene = "Record";
inline constexpr const char* kRulesScene = "How To Play";

}  // namespace ludo
