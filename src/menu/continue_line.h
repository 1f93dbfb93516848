// The line under the menu's CONTINUE: what kind of match was left and whose roll is next.
#pragma once

#include <string>
#include <string_view>

#include "menu/seats.h"

namespace rt {
class Runtime;
}

namespace ludo {

// In the runtime's language: "4 colours against the computer · BLUE to roll", or for seats that
// are neither mode "2 people and 2 computers · BLUE to roll". `turn` is the rules' colour string.
[[nodiscard]] std::string continueLine(rt::Runtime& runtime, const Seats& seats, std::string_view turn);

}  // namespace ludo
