// The game's two scenes, "Main Menu" and "Ludo", registered by name, and what a runtime that
// shows them needs from the game: its name, where it keeps its settings, how its pictures look.
#pragma once

#include "menu/main_menu_script.h"
#include "menu/scene_names.h"
#include "runtime/scenes.h"

namespace rt {
class PictureArtist;
class Runtime;
}  // namespace rt

namespace ludo {

inline constexpr const char* kGameTitle = "Ludo";
// The per-user settings folder is named by these two.
inline constexpr const char* kDataOrganisation = "LudoClassic";
inline constexpr const char* kDataApplication = "Ludo";
// The log of the last run, in that folder (the run before it beside it, with ".1").
inline constexpr const char* kLogFileName = "ludo.log";

// Draws every picture the two scenes name; it keeps no state, so any thread may share it.
[[nodiscard]] const rt::PictureArtist& gameArtist();

// The menu offers `levels`, the game's own unless told otherwise.
void buildMainMenu(rt::Scene& scene, MainMenuScript::Levels levels = MainMenuScript::kLevels);
void buildBoard(rt::Scene& scene);
void buildRecord(rt::Scene& scene);
void buildRules(rt::Scene& scene);

// Every scene; the runtime loads "Main Menu" first.
[[nodiscard]] rt::SceneRegistry gameScenes();

// For a runtime whose audio only notes what plays and when (the simulator's): the scenes it
// builds from now on give their clips names and lengths but no samples, so that no clip is
// ever synthesised for it.
void playClipsWithoutSamples(rt::Runtime& runtime);

}  // namespace ludo
