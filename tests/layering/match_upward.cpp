#include "scenes/game_scenes.h"
