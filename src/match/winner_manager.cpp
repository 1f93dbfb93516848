// The winners display: every finished colour opaque, every other at 0.4.
#include "match/winner_manager.h"

namespace ludo {

// Fades all four entries before restoring the listed ones, so a repeated call leaves no colour
// opaque from an earlier list.
void WinnerManager::setWinners(const std::vector<std::string>& winnerList) {
  for (rt::SceneObject* entry : {redWinner, greenWinner, blueWinner, yellowWinner}) entry->setAlpha(0.4f);
  for (const std::string& colour : winnerList) {
    if (colour == "RED")
      redWinner->setAlpha(1.0f);
    else if (colour == "BLUE")
      blueWinner->setAlpha(1.0f);
    else if (colour == "GREEN")
      greenWinner->setAlpha(1.0f);
    else if (colour == "YELLOW")
      yellowWinner->setAlpha(1.0f);
  }
  // Two or more names take the plural; an empty list reads WINNER.
  winnerTextRef->setText(winnerList.size() >= 2 ? "WINNERS" : "WINNER");
}

}  // namespace ludo
