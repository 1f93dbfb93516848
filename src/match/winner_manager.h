// The winners display on the match-end screen: the colours that played, ranked in the order they
// finished, each finished one opaque and the last faded, and a line for the person against the
// computer.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "match/colours.h"
#include "match/match_record.h"
#include "runtime/scene.h"

namespace ludo {

class WinnerManager : public rt::Behaviour {
 public:
  rt::SceneObject* redWinner = nullptr;
  rt::SceneObject* greenWinner = nullptr;
  rt::SceneObject* blueWinner = nullptr;
  rt::SceneObject* yellowWinner = nullptr;
  rt::Text* winnerTextRef = nullptr;

  // Filled by the scene: each entry's place mark, the person's line, where the first row stands
  // and how far apart the rows are.
  PerColour<rt::Text*> placeTexts{};
  rt::Text* personText = nullptr;
  float firstRowY = 0;
  float rowStep = 0;
  // Who moved each colour in the match that ended; set by the controller before `setWinners`.
  Seats seats{};

  void setWinners(const std::vector<std::string>& winnerList);

  // The colours that played, in the order they finished, then those that did not finish in turn
  // order; a colour without a seat is left out, and so is any name that is not a colour.
  [[nodiscard]] static std::vector<Colour> ranking(const std::vector<std::string>& winnerList, const Seats& seats);
  // The place each ranked colour is shown with: the finished ones and the one left last have one;
  // 0 for colours that had not finished while another also had not.
  [[nodiscard]] static std::vector<int> places(const std::vector<std::string>& winnerList, const Seats& seats);
  // "1st", "2nd", "3rd", "4th".
  [[nodiscard]] static std::string_view ordinal(int place);
  // TRANSLATORS: the heading of the match-end screen when one colour has finished.
  static constexpr std::string_view kOneWinner = rt::marked("WINNER");
  // TRANSLATORS: the same heading when two or more colours have finished.
  static constexpr std::string_view kWinners = rt::marked("WINNERS");
  // "You won!" or "You finished 2nd" to the one person against the computer, "Blue won!" or
  // "Best of the people: Red, 2nd" of several; empty when friends played. In the language of
  // `words` (English when none).
  [[nodiscard]] static std::string personLine(const std::vector<std::string>& winnerList, const Seats& seats,
                                              const rt::Catalogue& words = {});
};

}  // namespace ludo
