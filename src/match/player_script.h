// The sixteen token contact classes: each keeps its token's square record, the name of the
// square the token entered last ("none" until it enters one), which the capture step reads.
// The records belong to the runtime that runs the board, one set per runtime.
#pragma once

#include <array>
#include <string>

#include "match/colours.h"
#include "runtime/scene.h"

namespace ludo {

// The square record of a token by indices (`redPlayerI_ColName` …) in the records of the
// runtime that runs the board; "none" until the token enters a square.
[[nodiscard]] std::string& squareRecord(rt::Runtime& runtime, int colour, int token);
// All sixteen, by colour * 4 + token, for a rule that reads many.
using SquareRecords = std::array<std::string, kColourCount * kTokensPerColour>;
[[nodiscard]] SquareRecords& squareRecords(rt::Runtime& runtime);

template <int Colour, int Token>
class PlayerScript : public rt::Behaviour {
 public:
  // The square record of this token, in its runtime's records.
  [[nodiscard]] std::string& ColName() const { return squareRecord(runtime(), Colour, Token); }

  // The runtime calls this when the board scene starts, before any behaviour's start(), so that a
  // resumed match can put the records where they stood.
  void awake() override { ColName() = "none"; }
  // The runtime calls this when the token's contact area begins to overlap another's.
  void onContact(rt::SceneObject& other) override;
};

using RedPlayerI_Script = PlayerScript<kRed, 0>;
using RedPlayerII_Script = PlayerScript<kRed, 1>;
using RedPlayerIII_Script = PlayerScript<kRed, 2>;
using RedPlayerIV_Script = PlayerScript<kRed, 3>;
using GreenPlayerI_Script = PlayerScript<kGreen, 0>;
using GreenPlayerII_Script = PlayerScript<kGreen, 1>;
using GreenPlayerIII_Script = PlayerScript<kGreen, 2>;
using GreenPlayerIV_Script = PlayerScript<kGreen, 3>;
using BluePlayerI_Script = PlayerScript<kBlue, 0>;
using BluePlayerII_Script = PlayerScript<kBlue, 1>;
using BluePlayerIII_Script = PlayerScript<kBlue, 2>;
using BluePlayerIV_Script = PlayerScript<kBlue, 3>;
using YellowPlayerI_Script = PlayerScript<kYellow, 0>;
using YellowPlayerII_Script = PlayerScript<kYellow, 1>;
using YellowPlayerIII_Script = PlayerScript<kYellow, 2>;
using YellowPlayerIV_Script = PlayerScript<kYellow, 3>;

// Attaches the right one of the sixteen classes to a token object.
rt::Behaviour& attachPlayerScript(rt::SceneObject& tokenObject, int colour, int token);

}  // namespace ludo
