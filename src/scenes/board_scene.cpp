// The content of the scene "Ludo" (placeholder until the board is built).
#include "runtime/scene.h"
#include "scenes/game_scenes.h"

namespace ludo {
void buildBoard(rt::Scene&) {}
}  // namespace ludo
