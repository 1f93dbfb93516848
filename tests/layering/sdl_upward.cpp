#include "match/colours.h"
