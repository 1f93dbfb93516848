// The token contact classes: the square record of each token.
#include "match/player_script.h"

#include <array>

#include "runtime/runtime.h"
#include "sound/sound_manager_script.h"

namespace ludo {

template <int Colour, int Token>
void PlayerScript<Colour, Token>::onContact(rt::SceneObject& other) {
  if (other.tag() != "blocks") return;
  ColName = other.name();
  if (ColName == "Safe House") SoundManagerScript::play(SoundManagerScript::safeHouseAudioSource);
}

template <int Colour, int Token>
void PlayerScript<Colour, Token>::movePawnaLittle() {
  rt::Vec3 p = object().localPosition();
  XPosAdjustVal = p.x;
  p.x += static_cast<float>(runtime().shared().range(-10, 10));
  object().setLocalPosition(p);
}

namespace {

template <int Colour, int Token>
rt::Behaviour& attachOne(rt::SceneObject& o) {
  return o.attach<PlayerScript<Colour, Token>>();
}

template <int Colour, int Token>
std::string& recordOf() {
  return PlayerScript<Colour, Token>::ColName;
}

using Attach = rt::Behaviour& (*)(rt::SceneObject&);
using Record = std::string& (*)();

template <int... I>
constexpr std::array<Attach, 16> attachTable(std::integer_sequence<int, I...>) {
  return {&attachOne<I / 4, I % 4>...};
}
template <int... I>
constexpr std::array<Record, 16> recordTable(std::integer_sequence<int, I...>) {
  return {&recordOf<I / 4, I % 4>...};
}

constexpr auto kAttach = attachTable(std::make_integer_sequence<int, 16>{});
constexpr auto kRecord = recordTable(std::make_integer_sequence<int, 16>{});

}  // namespace

std::string& squareRecord(int colour, int token) { return kRecord[static_cast<std::size_t>(colour * 4 + token)](); }

rt::Behaviour& attachPlayerScript(rt::SceneObject& tokenObject, int colour, int token) {
  return kAttach[static_cast<std::size_t>(colour * 4 + token)](tokenObject);
}

void resetSquareRecords() {
  for (auto record : kRecord) record() = "none";
}

}  // namespace ludo
