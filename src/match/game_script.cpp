// The rules of a match, as the match controller plays them.
#include "match/game_script.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "match/board_tables.h"
#include "match/finish_rules.h"
#include "match/match_save.h"
#include "match/player_script.h"
#include "match/rules.h"
#include "match/winner_manager.h"
#include "menu/main_menu_script.h"
#include "runtime/runtime.h"
#include "runtime/tween.h"
#include "sound/sound_manager_script.h"

namespace ludo {

// Names are compared as views, which look at the length first.
using namespace std::string_view_literals;

namespace {

// The tokens a capture tests, by number of colours and capturing colour, in the order tested.
const std::vector<Colour>& captureTargets(int players, Colour capturing) {
  using enum Colour;
  static const std::vector<Colour> none;
  static const std::vector<Colour> table[3][kColourCount] = {
      /* 2 */ {{Green}, {Red}, {}, {}},
      /* 3 */ {{Yellow, Blue}, {}, {Red, Yellow}, {Red, Blue}},
      /* 4 */ {{Green, Blue, Yellow}, {Red, Blue, Yellow}, {Red, Green, Yellow}, {Red, Green, Blue}},
  };
  if (players < 2 || players > 4) return none;
  return table[players - 2][index(capturing)];
}

}  // namespace

// Looks the settings up on first use and keeps a pointer, not a copy.
const MatchSettings& GameScript::settings() {
  if (!settings_) settings_ = &MainMenuScript::settings(runtime());
  return *settings_;
}

void GameScript::logStepsToHouse(int steps) {
  runtime().log("You need " + std::to_string(steps) + " to enter into the house.");
}

GameScript::GameScript() {
  // Called by name only as the completion of a move's tween.
  exposeMethod("InitializeDice", [this] {
    endMove();
    InitializeDice();
  });
}

void GameScript::removeObserver(MatchObserver& observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void GameScript::endMove() {
  if (!moving_) return;
  const auto [c, t] = *moving_;
  moving_.reset();
  publish(&MatchObserver::moveEnded, MoveEnded{c, t, token(c, t).steps});
}

void GameScript::start() {
  // The per-frame call acts only on a held back key.
  setFrameCalls(FrameCalls::WhileBackKeyHeld);
  runtime().setVSyncCount(1);
  runtime().setTargetFrameRate(30);
  randomNo = runtime().makeGenerator();
  matchStart_ = runtime().time();
  winnersList.clear();
  winnersList.reserve(kColourCount);
  // The tables the rules read are made once for the program; here, rather than in a frame.
  (void)tokenName(Colour::Red, 0);
  (void)finishRules(MainMenuScript::settings(runtime()).howManyPlayers);
  (void)moveSettings(true);
  (void)moveSettings(false);
  // Room for the longest names the frames put in these.
  std::size_t longestName = 0;
  for (Colour c : kColours)
    for (int t = 0; t < kTokensPerColour; ++t) longestName = std::max(longestName, tokenName(c, t).size());
  currentPlayerName.reserve(longestName);

  RollImageObjectRef->setActive(true);
  RollImageObjectRef->image()->setPicture(RollImageRollRef);
  DiceImageObjRef->setActive(false);

  for (auto& c : colours)
    for (auto& t : c.tokens) t.pos = t.player->position();
  for (auto& c : colours)
    for (auto& t : c.tokens) t.border->setActive(false);
  for (auto& c : colours) c.screen->setActive(false);
  for (Colour c : kColours) colour(c).dice->setActive(c == Colour::Red);

  const int players = settings().howManyPlayers;
  if (players < 2 || players > 4) return;
  playerTurn = "RED";
  for (Colour c : kColours) {
    const bool plays = colourPlays(c, players);
    colour(c).dice->setActive(plays);
    colour(c).frame->setActive(c == Colour::Red);
    if (!plays)
      for (auto& t : colour(c).tokens) t.player->setActive(false);
  }
  if (players == 4) diceRoll->setPosition(colour(Colour::Red).diceRollPos->position());
  if (auto saved = MatchSave::takeResume(runtime())) {
    resume(*saved);
    return;
  }
  // Red rolls first; when red is the computer's, its roll starts as at a hand-over.
  if (seats()[Colour::Red] == Seat::Computer) {
    showRollPrompt();
    setDiceInteractableStatus();
  }
}

void GameScript::showRollPrompt() {
  const auto toPlay = turn();
  const bool person = toPlay && seats()[*toPlay] == Seat::Person;
  RollImageObjectRef->image()->setPicture(person ? RollImageRollRef : AIImageRollRef);
}

Seats GameScript::seats() {
  // Settings written field by field, without seats, name a mode.
  const Seats& chosen = settings().seats;
  if (chosen == Seats{}) return seatsFor(settings().howManyPlayers, settings().isAIActive);
  return chosen;
}

double GameScript::matchClock() { return runtime().time() - matchStart_; }

bool GameScript::offerStands() const {
  return std::find(offered_.begin(), offered_.end(), true) != offered_.end();
}

MatchRecord GameScript::record() {
  MatchRecord r;
  r.players = settings().howManyPlayers;
  r.seats = seats();
  for (const auto& level : MainMenuScript::kLevels)
    if (level.value == settings().AILevel) r.level = std::string(level.name);
  const SquareRecords& squares = squareRecords(runtime());
  for (Colour c : kColours) {
    for (int t = 0; t < kTokensPerColour; ++t) {
      const int steps = token(c, t).steps;
      // A token sent home has left its last square; its record names it until the contact with
      // its yard spot, which may still be on its way, comes.
      const bool sentHome = steps == 0 && squares[tokenRow(c, t)] != "none"sv;
      r.tokens[c][static_cast<std::size_t>(t)] = {steps, sentHome};
    }
    r.inHouse[c] = colour(c).inHouse;
  }
  r.winnersList = winnersList;
  r.playerTurn = playerTurn;
  r.lastRolledPlayer = lastRolledPlayer;
  r.currentPlayer = currentPlayer;
  r.currentPlayerName = currentPlayerName;
  r.lastRoll = lastRoll_;
  r.clock = matchClock();
  r.dice = randomNo->state();
  r.choices = runtime().shared().state();
  return r;
}

void GameScript::resume(const MatchRecord& r) {
  SquareRecords& squares = squareRecords(runtime());
  for (Colour c : kColours) {
    const int L = pathLength(c);
    assert(L == MatchRecord::kPathLength && "every colour's path is as long as a saved match says");
    for (int t = 0; t < kTokensPerColour; ++t) {
      const MatchRecord::Token& saved = r.tokens[c][static_cast<std::size_t>(t)];
      TokenSlot& slot = token(c, t);
      slot.steps = saved.steps;
      std::string& square = squares[tokenRow(c, t)];
      if (saved.steps == 0) {
        slot.player->setPosition(slot.pos);
        square = saved.sentHome && slot.yardSpot ? slot.yardSpot->name() : "none";
      } else {
        const rt::SceneObject& on = *colour(c).movementBlocks[static_cast<std::size_t>(saved.steps - 1)];
        slot.player->setPosition(on.position());
        square = on.name();
      }
      if (saved.steps == L) slot.button->setComponentOn(false);
    }
    colour(c).inHouse = r.inHouse[c];
  }
  // The finished colours' cards were shown, and their sound played, when they finished.
  winnersList = r.winnersList;
  for (const std::string& winner : winnersList)
    if (const auto c = colourNamed(winner)) colour(*c).screen->setActive(true);
  playerTurn = r.playerTurn;
  lastRolledPlayer = r.lastRolledPlayer;
  currentPlayer = r.currentPlayer;
  currentPlayerName = r.currentPlayerName;
  lastRoll_ = r.lastRoll;
  if (auto dice = rt::Generator::fromState(r.dice)) randomNo = *dice;
  if (auto choices = rt::Generator::fromState(r.choices)) runtime().shared() = *choices;
  matchStart_ = runtime().time() - r.clock;

  // The hand-over the match was saved at, as it was made: the dice to the colour to play.
  DiceRollButton->setInteractable(true);
  RollImageObjectRef->setActive(true);
  DiceImageObjRef->setActive(false);
  giveDice(settings().howManyPlayers);
}

void GameScript::keepMatch() {
  if (!settings().keepMatch) return;
  if (turn())
    MatchSave::keep(runtime(), record());
  else
    MatchSave::remove(runtime());
}

void GameScript::update() {
  // The test of the screen keeps a key held over many frames from opening the confirmation and
  // sounding the button on each of them.
  if (runtime().backKeyHeld() && !confirmScreen->activeSelf()) ExitMethod();
}

void GameScript::InitializeDice() {
  const int players = settings().howManyPlayers;
  DiceRollButton->setInteractable(true);
  RollImageObjectRef->setActive(true);
  DiceImageObjRef->setActive(false);

  applyFinishRules(players);
  captureStep(players);
  giveDice(players);
  publish(&MatchObserver::handedOver, HandedOver{colourNamed(lastRolledPlayer), aiRolling});
  keepMatch();
}

void GameScript::giveDice(int players) {
  if (settings().isAIActive) showRollPrompt();
  handOverDice(players);
  offered_ = {};
  selectDiceNumAnimation = 0;
  setDiceInteractableStatus();
}

void GameScript::applyFinishRules(int players) {
  // Only a rule that applies changes the turn; the rules after it see the new one.
  auto toPlay = turn();
  for (const FinishRule& rule : finishRules(players)) {
    if (!rule.applies([&](Colour c) { return colour(c).inHouse >= 4; }, toPlay)) continue;
    if (rule.plainWinSound) SoundManagerScript::play(SoundManagerScript::sources(runtime()).winAudioSource);
    for (Colour c : rule.soundChecks)
      if (!colour(c).screen->activeInHierarchy())
        SoundManagerScript::play(SoundManagerScript::sources(runtime()).winAudioSource);
    for (Colour c : rule.screens) colour(c).screen->setActive(true);
    if (!rule.log.empty() && !rule.endsMatch) runtime().log(rule.log);
    for (Colour c : rule.entered)
      if (std::find(winnersList.begin(), winnersList.end(), colourName(c)) == winnersList.end()) {
        winnersList.emplace_back(colourName(c));
        publish(&MatchObserver::colourFinished, ColourFinished{c, static_cast<int>(winnersList.size())});
      }
    if (rule.endsMatch) {
      startRoutine(GameCompletedRoutine());
      if (!rule.log.empty()) runtime().log(rule.log);
      playerTurn = "NONE";
    } else {
      playerTurn = colourName(*rule.nextTurn[*toPlay]);
    }
    toPlay = turn();
  }
}

void GameScript::captureStep(int players) {
  // The square of the token that moved last; kept from earlier when no token is named.
  const auto moved = tokenOf(currentPlayerName);
  if (!moved) return;
  const SquareRecords& records = squareRecords(runtime());
  const Colour capturing = moved->colour;
  currentPlayer = records[tokenRow(capturing, moved->token)];
  // Nobody is captured on a star.
  if (currentPlayer == "Star"sv) return;

  for (Colour c : captureTargets(players, capturing))
    for (int t = 0; t < kTokensPerColour; ++t) {
      const std::string& record = records[tokenRow(c, t)];
      if (currentPlayer != record) continue;
      TokenSlot& hit = token(c, t);
      SoundManagerScript::play(SoundManagerScript::sources(runtime()).dismissalAudioSource);
      hit.player->setPosition(hit.pos);
      const int from = hit.steps;
      hit.steps = 0;
      playerTurn = colourName(capturing);
      publish(&MatchObserver::captured, Captured{c, t, from, capturing});
    }
}

void GameScript::handOverDice(int players) {
  if (players < 2 || players > 4) return;
  if (const auto toPlay = turn(); toPlay && colourPlays(*toPlay, players)) {
    diceRoll->setPosition(colour(*toPlay).diceRollPos->position());
    for (Colour c : kColours) colour(c).frame->setActive(c == *toPlay);
  }
  for (Colour c : kColours) {
    if (!colourPlays(c, players)) continue;
    for (auto& t : colour(c).tokens) t.button->setInteractable(false);
    for (auto& t : colour(c).tokens) t.border->setActive(false);
  }
}

void GameScript::setDiceInteractableStatus() {
  const int players = settings().howManyPlayers;
  aiRolling = false;
  lastRolledPlayer = playerTurn;
  if (players < 2 || players > 4) return;
  const auto toPlay = turn();
  if (!toPlay) return;
  const Seat seat = seats()[*toPlay];
  if (seat == Seat::Person) {
    DiceRollButton->setInteractable(true);
    return;
  }
  if (seat == Seat::Computer) {
    aiRolling = true;
    DiceRollButton->setInteractable(false);
    startRoutine(rollDice());
  }
}

void GameScript::DiceRoll() {
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).diceAudioSource);
  DiceRollButton->setInteractable(false);
  const int n = randomNo->range(1, 7);
  selectDiceNumAnimation = n;
  const auto toPlay = turn();
  if (toPlay) lastRoll_[*toPlay] = n;
  RollImageObjectRef->setActive(false);
  startRoutine(diceAnimation(0.08f, n - 1));
  startRoutine(PlayersNotInitialized());
  publish(&MatchObserver::rolled, Rolled{toPlay, n});
}

rt::Routine GameScript::diceAnimation(float delay, int imageNum) {
  diceImageRef->setPicture(diceAnimImagesRefList[0]);
  DiceImageObjRef->setActive(true);
  co_await rt::wait(delay);
  for (std::size_t k = 1; k < 8; ++k) {
    diceImageRef->setPicture(diceAnimImagesRefList[k]);
    co_await rt::wait(delay);
  }
  diceImageRef->setPicture(DiceImagesList[static_cast<std::size_t>(imageNum)]);
}

rt::Routine GameScript::PlayersNotInitialized() {
  // Wait whole seconds while the exit confirmation is open; one that opens during a wait
  // which began closed does not hold the body back.
  for (;;) {
    const bool wasOpen = exitOpen;
    co_await rt::wait(1.0);
    if (!wasOpen) break;
  }
  runtime().log("Game Start");
  const auto toPlay = turn();
  if (!toPlay) co_return;
  const Colour c = *toPlay;
  const int d = selectDiceNumAnimation;
  highlightPass(c, d);

  auto& tokens = colour(c).tokens;
  publish(&MatchObserver::tokensOffered, TokensOffered{c, offered_});
  if (offerStands()) {
    if (lastRolledPlayer != colourName(c)) co_return;
    TokenObjects list;
    for (auto& t : tokens)
      if (t.button->interactable()) {
        list.push_back(t.player);
        t.button->setInteractable(false);
      }
    if (list.size() == 1 || aiRolling) startRoutine(movePlayer(list, d));
    co_return;
  }
  passTurnFrom(c);
}

void GameScript::highlightPass(Colour c, int d) {
  auto& tokens = colour(c).tokens;
  std::array<int, kTokensPerColour> steps{};
  for (std::size_t t = 0; t < tokens.size(); ++t) steps[t] = tokens[t].steps;
  offered_ = rules::offeredTokens(steps, d, pathLength(c));
  for (std::size_t t = 0; t < tokens.size(); ++t) {
    tokens[t].border->setActive(offered_[t]);
    tokens[t].button->setInteractable(offered_[t]);
  }
}

void GameScript::passTurnFrom(Colour c) {
  for (auto& t : colour(c).tokens) t.button->setInteractable(false);
  const auto next = nextColour(c, settings().howManyPlayers);
  if (!next) return;
  playerTurn = colourName(*next);
  InitializeDice();
}

void GameScript::pressToken(Colour c, int t) {
  if (seats()[c] != Seat::Person) return;
  movePawn(c, t);
}

void GameScript::movePawn(Colour c, int t) {
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).playerAudioSource);
  ColourSlot& own = colour(c);
  // The offer was the colour to play's: choosing any of its tokens ends it.
  if (playerTurn == colourName(c)) offered_ = {};
  for (auto& each : own.tokens) each.border->setActive(false);
  for (auto& each : own.tokens) each.button->setInteractable(false);

  TokenSlot& me = token(c, t);
  const int d = selectDiceNumAnimation;
  const int L = pathLength(c);
  const std::string_view name = colourName(c);
  // Without a roll there is nothing to move (a handler called between hand-over and roll).
  if (d < 1) return;

  // A colour without the turn is told how far its token has to go, as for a roll too large.
  const rules::Move move =
      playerTurn == name ? rules::moveFor(me.steps, d, L) : rules::Move{rules::MoveKind::Overshoot, me.steps, me.steps};
  if (move.kind == rules::MoveKind::StayInYard) return;
  if (move.moves()) {
    me.steps = move.to;
    if (rules::keepsTurn(move, d))
      playerTurn = name;
    else if (const auto next = nextColour(c, settings().howManyPlayers))
      playerTurn = colourName(*next);
    // The capture step looks for the token that moved last; a token in the house captures nothing.
    if (move.kind != rules::MoveKind::EnterHouse) currentPlayerName = tokenName(c, t);
    startMoveTween(c, t, move.from, move.to);
    if (move.kind == rules::MoveKind::EnterHouse) {
      own.inHouse += 1;
      runtime().log("Cool !!");
      me.button->setComponentOn(false);
      publish(&MatchObserver::enteredHouse, EnteredHouse{c, t, own.inHouse});
    }
    return;
  }
  logStepsToHouse(L - move.from);
  int othersOut = 0;
  for (int i = 0; i < kTokensPerColour; ++i)
    if (i != t) othersOut += own.tokens[static_cast<std::size_t>(i)].steps;
  if (othersOut == 0 && d != 6) {
    if (const auto next = nextColour(c, settings().howManyPlayers)) playerTurn = colourName(*next);
    InitializeDice();
  }
}

namespace {
constexpr std::size_t kMostSquaresInMove = 6;  // the dice's highest face
}  // namespace

rt::TweenArgs& GameScript::moveSettings(bool alongPath) {
  rt::TweenArgs& args = alongPath ? pathMoveArgs_ : stepMoveArgs_;
  // Built once, when the board starts, so that the names of the ease and the completion are
  // checked there; a move only gives its squares.
  if (!args.get("oncomplete")) {
    if (alongPath)
      args.points("path").reserve(kMostSquaresInMove);
    else
      args.set("position", rt::Vec3{});
    args.set("speed", 125).set("time", 2.0f).set("easetype", rt::easeByName("elastic"));
    args.set("looptype", std::string("none")).set("oncomplete", object().method("InitializeDice"));
    args.set("oncompletetarget", &object());
  }
  return args;
}

void GameScript::startMoveTween(Colour c, int t, int from, int to) {
  const auto& squares = colour(c).movementBlocks;
  rt::TweenArgs& args = moveSettings(to - from > 1);
  if (to - from > 1) {
    auto& path = args.points("path");
    for (int i = from; i < to; ++i) path.push_back(squares[static_cast<std::size_t>(i)]->position());
  } else {
    args.set("position", squares[static_cast<std::size_t>(from)]->position());
  }
  scene().tweens().moveTo(*token(c, t).player, args);
  moving_ = TokenIndex{c, t};
  publish(&MatchObserver::moveBegun, MoveBegun{c, t, from, to});
}

rt::Routine GameScript::rollDice() {
  co_await rt::wait(settings().aiRollDiceWaitTime);
  DiceRoll();
}

rt::Routine GameScript::movePlayer(TokenObjects list, int diceNumber) {
  (void)diceNumber;  // the roll is read afresh below
  const TokenObjects playerList = list;
  co_await rt::wait(settings().aiMovePlayerCoinWaitTime);
  TokenObjects startPointPlayersList;
  TokenObjects progressPointPlayersList;
  const auto c = colourNamed(lastRolledPlayer);
  if (!c) co_return;

  const TokenObjects* chosen = &playerList;
  auto& tokens = colour(*c).tokens;
  // The choice presses a token as a person would, so it reaches nothing once the offer is
  // gone: a person who pressed the single movable token during the wait has moved it already.
  if (c != turn() || !offerStands()) co_return;
  if (selectDiceNumAnimation == 6) {
    for (auto& t : tokens) {
      if (t.steps != 0) {
        if (std::find(playerList.begin(), playerList.end(), t.player) != playerList.end())
          progressPointPlayersList.push_back(t.player);
      } else {
        startPointPlayersList.push_back(t.player);
      }
    }
    const auto* onBoard = progressPointPlayersList.empty() ? &playerList : &progressPointPlayersList;
    if (!startPointPlayersList.empty()) {
      // A value that is no level's (none reaches a match) brings no token out, and the match goes on.
      const MainMenuScript::Level* level = MainMenuScript::levelOf(settings().AILevel);
      const int r = level ? runtime().shared().range(0, level->yardDraws) : 1;
      chosen = r == 0 ? &startPointPlayersList : onBoard;
    } else {
      chosen = onBoard;
    }
  }
  const int index = runtime().shared().range(0, static_cast<int>(chosen->size()));
  rt::SceneObject* movablePlayer = (*chosen)[static_cast<std::size_t>(index)];
  for (int t = 0; t < kTokensPerColour; ++t)
    if (tokens[static_cast<std::size_t>(t)].player == movablePlayer) {
      movePawn(*c, t);
      co_return;
    }
}

rt::Routine GameScript::GameCompletedRoutine() {
  co_await rt::wait(1.5);
  if (auto* winners = gameCompletedScreen->behaviour<WinnerManager>()) {
    winners->seats = seats();
    winners->setWinners(winnersList);
  }
  gameCompletedScreen->setActive(true);
  publish(&MatchObserver::matchEnded, MatchEnded{winnersList});
}

void GameScript::concludeWith(std::vector<std::string> order) {
  // Called from a press, between frames' routines and tweens: nothing of the rest may run here.
  scene().routines().clear();
  scene().tweens().clear();
  moving_.reset();
  offered_ = {};
  for (auto& c : colours)
    for (auto& t : c.tokens) t.border->setActive(false);
  DiceRollButton->setInteractable(false);
  winnersList = std::move(order);
  playerTurn = "NONE";
  if (settings().keepMatch) MatchSave::remove(runtime());
  if (auto* winners = gameCompletedScreen->behaviour<WinnerManager>()) {
    winners->seats = seats();
    winners->setWinners(winnersList);
  }
  gameCompletedScreen->setActive(true);
  publish(&MatchObserver::matchEnded, MatchEnded{winnersList});
}

void GameScript::ExitMethod() {
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
  confirmScreen->setActive(true);
  // Holds back the offer after a roll: PlayersNotInitialized reads this flag before each wait.
  exitOpen = true;
}

void GameScript::noMethod() {
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
  confirmScreen->setActive(false);
  exitOpen = false;
}

void GameScript::yesMethod() {
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
  runtime().loadScene(kMainMenuScene);
}

// Plays again by loading the board scene anew instead of resetting the match's fields.
void GameScript::yesGameCompleted() {
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
  runtime().loadScene(kBoardScene);
}

void GameScript::noGameCompleted() {
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
  runtime().loadScene(kMainMenuScene);
}

}  // namespace ludo
