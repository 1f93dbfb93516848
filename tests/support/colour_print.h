// Colours print as the rules spell them ("RED") in a test's messages.
#pragma once

#include <ostream>

#include "match/colours.h"

namespace ludo {

inline std::ostream& operator<<(std::ostream& out, Colour colour) { return out << colourName(colour); }

}  // namespace ludo
