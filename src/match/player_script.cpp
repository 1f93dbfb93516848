// The token contact classes: the square record of each token.
#include "match/player_script.h"

#include <array>
#include <string_view>

#include "runtime/runtime.h"
#include "sound/sound_manager_script.h"

namespace ludo {

// Names are compared as views, which look at the length first: most contacts are with other
// tokens, and most squares are not the safe house.
using namespace std::string_view_literals;

template <int Colour, int Token>
void PlayerScript<Colour, Token>::onContact(rt::SceneObject& other) {
  if (other.tag() != "blocks"sv) return;
  std::string& record = ColName();
  record = other.name();
  if (record == "Safe House"sv) SoundManagerScript::play(SoundManagerScript::sources(runtime()).safeHouseAudioSource);
}

namespace {

template <int Colour, int Token>
rt::Behaviour& attachOne(rt::SceneObject& o) {
  return o.attach<PlayerScript<Colour, Token>>();
}

using Attach = rt::Behaviour& (*)(rt::SceneObject&);

template <int... I>
constexpr std::array<Attach, 16> attachTable(std::integer_sequence<int, I...>) {
  return {&attachOne<I / 4, I % 4>...};
}

constexpr auto kAttach = attachTable(std::make_integer_sequence<int, 16>{});

// The sixteen records of one runtime.
struct RuntimeSquareRecords {
  SquareRecords colName;
  RuntimeSquareRecords() { colName.fill("none"); }
};

}  // namespace

SquareRecords& squareRecords(rt::Runtime& runtime) { return runtime.context<RuntimeSquareRecords>().colName; }

std::string& squareRecord(rt::Runtime& runtime, int colour, int token) {
  return squareRecords(runtime)[static_cast<std::size_t>(colour * kTokensPerColour + token)];
}

rt::Behaviour& attachPlayerScript(rt::SceneObject& tokenObject, int colour, int token) {
  return kAttach[static_cast<std::size_t>(colour * 4 + token)](tokenObject);
}

}  // namespace ludo
