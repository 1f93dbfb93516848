// The sixteen token contact classes: each keeps its token's square record, the name of the
// square the token entered last ("none" until it enters one), which the capture step reads.
#pragma once

#include <string>

#include "match/colours.h"
#include "runtime/scene.h"

namespace ludo {

template <int Colour, int Token>
class PlayerScript : public rt::Behaviour {
 public:
  // The square record of this token; process-wide (one per thread of matches).
  static inline thread_local std::string ColName = "none";

  float XPosAdjustVal = 0;

  // The runtime calls this when the board scene starts.
  void start() override { ColName = "none"; }
  // The runtime calls this when the token's contact area begins to overlap another's.
  void onContact(rt::SceneObject& other) override;
  // Nudges the token sideways by a whole amount in [-10, 10).
  void movePawnaLittle();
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

// The square record of a token by indices (`redPlayerI_ColName` …).
[[nodiscard]] std::string& squareRecord(int colour, int token);
// Attaches the right one of the sixteen classes to a token object.
rt::Behaviour& attachPlayerScript(rt::SceneObject& tokenObject, int colour, int token);
// Puts all sixteen records back to "none" (test fixtures; a new board scene does it itself).
void resetSquareRecords();

}  // namespace ludo
