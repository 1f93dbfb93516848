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

template <Colour C, int Token>
void PlayerScript<C, Token>::onContact(rt::SceneObject& other) {
  if (other.tag() != "blocks"sv) return;
  std::string& record = ColName();
  record = other.name();
  if (record == "Safe House"sv) SoundManagerScript::play(SoundManagerScript::sources(runtime()).safeHouseAudioSource);
}

namespace {

template <Colour C, int Token>
rt::Behaviour& attachOne(rt::SceneObject& o) {
  return o.attach<PlayerScript<C, Token>>();
}

using Attach = rt::Behaviour& (*)(rt::SceneObject&);

template <int... I>
constexpr std::array<Attach, 16> attachTable(std::integer_sequence<int, I...>) {
  return {&attachOne<static_cast<Colour>(I / kTokensPerColour), I % kTokensPerColour>...};
}

constexpr auto kAttach = attachTable(std::make_integer_sequence<int, 16>{});

// The sixteen records of one runtime.
struct RuntimeSquareRecords {
  SquareRecords colName;
  RuntimeSquareRecords() { colName.fill("none"); }
};

}  // namespace

SquareRecords& squareRecords(rt::Runtime& runtime) { return runtime.context<RuntimeSquareRecords>().colName; }

std::string& squareRecord(rt::Runtime& runtime, Colour colour, int token) {
  return squareRecords(runtime)[tokenRow(colour, token)];
}

rt::Behaviour& attachPlayerScript(rt::SceneObject& tokenObject, Colour colour, int token) {
  return kAttach[tokenRow(colour, token)](tokenObject);
}

}  // namespace ludo
