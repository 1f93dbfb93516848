// The match controller of the board scene "Ludo": the whole state of a match and its rules
// (dice, movable tokens, moves, captures, finishes and turn order, the computer player, the
// end of the match and the exit confirmation).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "match/board_tables.h"
#include "match/colours.h"
#include "match/match_observer.h"
#include "match/match_record.h"
#include "runtime/random.h"
#include "runtime/routines.h"
#include "runtime/scene.h"

namespace ludo {

struct MatchSettings;

// One token's members: the token (`redPlayerI`), its highlight (`redPlayerI_Border`), its
// button (`RedPlayerI_Button`), its start position (`redPlayerI_Pos`) and its steps.
struct TokenSlot {
  rt::SceneObject* player = nullptr;
  rt::SceneObject* yardSpot = nullptr;  // the square of its start position
  rt::SceneObject* border = nullptr;
  rt::Button* button = nullptr;
  rt::Vec3 pos{};
  int steps = 0;
};

// One colour's members: turn frame (`frameRed`), dice pad (`diceRedRef`), rank screen
// (`redScreen`), rank text (`redRankText`), dice position (`redDiceRollPos`), path
// (`redMovementBlocks`), house counter (`totalRedInHouse`) and its four tokens.
struct ColourSlot {
  rt::SceneObject* frame = nullptr;
  rt::SceneObject* dice = nullptr;
  rt::SceneObject* screen = nullptr;
  rt::Text* rankText = nullptr;
  rt::SceneObject* diceRollPos = nullptr;
  std::vector<rt::SceneObject*> movementBlocks;
  int inHouse = 0;
  std::array<TokenSlot, kTokensPerColour> tokens{};
};

// Some of one colour's tokens, held in place: the lists a computer's move chooses from.
class TokenObjects {
 public:
  void push_back(rt::SceneObject* token) {
    assert(count_ < items_.size() && "a colour has four tokens");
    items_[count_++] = token;
  }
  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] rt::SceneObject* operator[](std::size_t i) const { return items_[i]; }
  [[nodiscard]] auto begin() const { return items_.begin(); }
  [[nodiscard]] auto end() const { return items_.begin() + static_cast<std::ptrdiff_t>(count_); }

 private:
  std::array<rt::SceneObject*, kTokensPerColour> items_{};
  std::size_t count_ = 0;
};

class GameScript : public rt::Behaviour {
 public:
  GameScript();

  // --- The match record; references are filled by the scene. ---
  PerColour<ColourSlot> colours{};
  std::string playerTurn = "RED";
  rt::SceneObject* diceRoll = nullptr;
  rt::Button* DiceRollButton = nullptr;
  std::string lastRolledPlayer = "none";
  bool aiRolling = false;
  std::string currentPlayer = "none";
  std::string currentPlayerName = "none";
  int selectDiceNumAnimation = 0;
  std::optional<rt::Generator> randomNo;
  rt::SceneObject* confirmScreen = nullptr;
  rt::SceneObject* gameCompletedScreen = nullptr;
  rt::SceneObject* Winner = nullptr;
  rt::SceneObject* Loser = nullptr;
  rt::Picture AIImageRollRef;
  rt::Picture RollImageRollRef;
  rt::SceneObject* RollImageObjectRef = nullptr;
  rt::SceneObject* DiceImageObjRef = nullptr;
  rt::Image* diceImageRef = nullptr;
  std::vector<rt::Picture> DiceImagesList;
  std::vector<rt::Picture> diceAnimImagesRefList;
  bool exitOpen = false;
  std::vector<std::string> winnersList;

  // The runtime calls this when the board scene starts: lays out a match of 2, 3 or 4 colours.
  void start() override;
  // The runtime calls this in every frame while the back key is held: it opens the exit confirmation.
  void update() override;

  // Closes every turn: finish rules, capture, then hands the dice to `playerTurn`.
  void InitializeDice();
  void setDiceInteractableStatus();
  // The dice button's handler; the computer's roll calls it too.
  void DiceRoll();
  rt::Routine diceAnimation(float delay, int imageNum);
  rt::Routine PlayersNotInitialized();
  rt::Routine rollDice();
  rt::Routine movePlayer(TokenObjects list, int diceNumber);
  rt::Routine GameCompletedRoutine();

  // The rest of the match was played out elsewhere and ended in `order`: this one stops where it
  // stands, is forgotten as a finished match is, and shows the match-end screen at once.
  void concludeWith(std::vector<std::string> order);

  void ExitMethod();
  void yesMethod();
  void noMethod();
  void yesGameCompleted();
  void noGameCompleted();

  // The sixteen token handlers: a person's press reaches them through `pressToken`, the
  // computer's choice calls them directly.
  void redPlayerI_UI() { movePawn(Colour::Red, 0); }
  void redPlayerII_UI() { movePawn(Colour::Red, 1); }
  void redPlayerIII_UI() { movePawn(Colour::Red, 2); }
  void redPlayerIV_UI() { movePawn(Colour::Red, 3); }
  void greenPlayerI_UI() { movePawn(Colour::Green, 0); }
  void greenPlayerII_UI() { movePawn(Colour::Green, 1); }
  void greenPlayerIII_UI() { movePawn(Colour::Green, 2); }
  void greenPlayerIV_UI() { movePawn(Colour::Green, 3); }
  void bluePlayerI_UI() { movePawn(Colour::Blue, 0); }
  void bluePlayerII_UI() { movePawn(Colour::Blue, 1); }
  void bluePlayerIII_UI() { movePawn(Colour::Blue, 2); }
  void bluePlayerIV_UI() { movePawn(Colour::Blue, 3); }
  void yellowPlayerI_UI() { movePawn(Colour::Yellow, 0); }
  void yellowPlayerII_UI() { movePawn(Colour::Yellow, 1); }
  void yellowPlayerIII_UI() { movePawn(Colour::Yellow, 2); }
  void yellowPlayerIV_UI() { movePawn(Colour::Yellow, 3); }

  // The one procedure behind the sixteen handlers.
  void movePawn(Colour colour, int token);
  // A person's press on a token, which the board binds to every token's button: the token's
  // handler, for colours a person moves only (against the computer red alone, with friends
  // every colour).
  void pressToken(Colour colour, int token);

  [[nodiscard]] TokenSlot& token(Colour c, int t) { return colours[c].tokens[static_cast<std::size_t>(t)]; }
  [[nodiscard]] const TokenSlot& token(Colour c, int t) const { return colours[c].tokens[static_cast<std::size_t>(t)]; }
  [[nodiscard]] ColourSlot& colour(Colour c) { return colours[c]; }
  [[nodiscard]] const ColourSlot& colour(Colour c) const { return colours[c]; }
  [[nodiscard]] int pathLength(Colour c) const { return static_cast<int>(colour(c).movementBlocks.size()); }
  // The colour `playerTurn` names; none once the match is over.
  [[nodiscard]] std::optional<Colour> turn() const { return colourNamed(playerTurn); }

  // Who moves each colour in this match.
  [[nodiscard]] Seats seats();
  // The tokens of the colour to play that its roll offers, while the offer stands: the rules'
  // answer over the steps, from the highlighting after a roll until a token is chosen or the dice
  // is handed on. All false otherwise.
  [[nodiscard]] const std::array<bool, kTokensPerColour>& offered() const { return offered_; }
  [[nodiscard]] bool offerStands() const;
  // Each colour's last roll; 0 before its first.
  [[nodiscard]] const PerColour<int>& lastRolls() const { return lastRoll_; }
  // Game seconds since the match began (before an interruption too, for a resumed match).
  [[nodiscard]] double matchClock();
  // The runtime's time at which the match began, as its clock counts.
  [[nodiscard]] double matchStartTime() const { return matchStart_; }
  // The whole match as it stands, as one plain value.
  [[nodiscard]] MatchRecord record();

  // Observers hear every event of the match from now on, in the order registered; each must
  // outlive the controller or be removed first.
  void addObserver(MatchObserver& observer) { observers_.push_back(&observer); }
  void removeObserver(MatchObserver& observer);

 private:
  template <class Event>
  void publish(void (MatchObserver::*heard)(const Event&), const Event& event) {
    for (MatchObserver* o : observers_) (o->*heard)(event);
  }
  // The move's tween has reached its end: the completion the tween names, before the turn closes.
  void endMove();
  // Starts the animated move of a token through its path squares `from` to `to` - 1.
  void startMoveTween(Colour c, int t, int from, int to);

  void applyFinishRules(int players);
  void captureStep(int players);
  // The hand-over once the turn is decided: the roll prompt's picture, the dice and turn frame,
  // the tokens' buttons and highlights, and who rolls.
  void giveDice(int players);
  // The roll prompt's picture: a person's roll or the computer's, by the seat of the colour to play.
  void showRollPrompt();
  void handOverDice(int players);
  // Puts the board and the rules where a saved match stood at its hand-over, and hands the dice on.
  void resume(const MatchRecord& record);
  // At each hand-over the match is kept, and a match that has ended is forgotten.
  void keepMatch();
  void highlightPass(Colour c, int d);
  void passTurnFrom(Colour c);
  // "You need N to enter into the house."
  void logStepsToHouse(int steps);

  // The runtime's match settings, found once: the rules read them at every turn.
  [[nodiscard]] const MatchSettings& settings();

  std::vector<MatchObserver*> observers_;
  const MatchSettings* settings_ = nullptr;
  // The tween settings of a move along several squares and of a move of one square.
  rt::TweenArgs& moveSettings(bool alongPath);
  rt::TweenArgs pathMoveArgs_, stepMoveArgs_;
  // The token whose move's tween is under way.
  std::optional<TokenIndex> moving_;
  std::array<bool, kTokensPerColour> offered_{};
  PerColour<int> lastRoll_{};
  double matchStart_ = 0;
};

}  // namespace ludo
