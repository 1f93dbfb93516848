#include "scenes/pictures.h"
