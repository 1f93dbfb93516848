// The content of the scene "Main Menu" (placeholder until the menu is built).
#include "runtime/scene.h"
#include "scenes/game_scenes.h"

namespace ludo {
void buildMainMenu(rt::Scene&) {}
}  // namespace ludo
