// The sixteen token contact classes: each keeps its token's square record, the name of the
// square the token entered last ("none" until it enters one), which the capture step reads.
// The records belong to the runtime that runs the board, one set per runtime.
#pragma once

#include <array>
#include <string>

#include "match/colours.h"
#include "runtime/scene.h"

namespace ludo {

// The square record of a token (`redPlayerI_ColName` …) in the records of the runtime that runs
// the board; "none" until the token enters a square.
[[nodiscard]] std::string& squareRecord(rt::Runtime& runtime, Colour colour, int token);
// All sixteen, by tokenRow(), for a rule that reads many.
using SquareRecords = std::array<std::string, kColourCount * kTokensPerColour>;
[[nodiscard]] SquareRecords& squareRecords(rt::Runtime& runtime);

template <Colour C, int Token>
class PlayerScript : public rt::Behaviour {
 public:
  // The square record of this token, in its runtime's records.
  [[nodiscard]] std::string& ColName() const { return squareRecord(runtime(), C, Token); }

  // The runtime calls this when the board scene starts, before any behaviour's start(), so that a
  // resumed match can put the records where they stood.
  void awake() override { ColName() = "none"; }
  // The runtime calls this when the token's contact area begins to overlap another's.
  void onContact(rt::SceneObject& other) override;
};

using RedPlayerI_Script = PlayerScript<Colour::Red, 0>;
using RedPlayerII_Script = PlayerScript<Colour::Red, 1>;
using RedPlayerIII_Script = PlayerScript<Colour::Red, 2>;
using RedPlayerIV_Script = PlayerScript<Colour::Red, 3>;
using GreenPlayerI_Script = PlayerScript<Colour::Green, 0>;
using GreenPlayerII_Script = PlayerScript<Colour::Green, 1>;
using GreenPlayerIII_Script = PlayerScript<Colour::Green, 2>;
using GreenPlayerIV_Script = PlayerScript<Colour::Green, 3>;
using BluePlayerI_Script = PlayerScript<Colour::Blue, 0>;
using BluePlayerII_Script = PlayerScript<Colour::Blue, 1>;
using BluePlayerIII_Script = PlayerScript<Colour::Blue, 2>;
using BluePlayerIV_Script = PlayerScript<Colour::Blue, 3>;
using YellowPlayerI_Script = PlayerScript<Colour::Yellow, 0>;
using YellowPlayerII_Script = PlayerScript<Colour::Yellow, 1>;
using YellowPlayerIII_Script = PlayerScript<Colour::Yellow, 2>;
using YellowPlayerIV_Script = PlayerScript<Colour::Yellow, 3>;

// Attaches the right one of the sixteen classes to a token object.
rt::Behaviour& attachPlayerScript(rt::SceneObject& tokenObject, Colour colour, int token);

}  // namespace ludo
