// The automatic player: reads the match controller's public state after each frame and presses
// what a person would press.
#include "players/autoplayer.h"

#include "match/game_script.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace ludo {

namespace {
// Keeps the player's draws apart from the match's own generators made from the same seed.
constexpr std::uint64_t kAutoPlayerStream = 0xA070'91A7'E500'0001ULL;
}  // namespace

AutoPlayer::AutoPlayer(std::uint64_t seed, Options options)
    : generator_(rt::mixSeed(seed, kAutoPlayerStream)), options_(options) {}

void AutoPlayer::attach(rt::Runtime& runtime) {
  runtime_ = &runtime;
  if (runtime.scene()) bind(*runtime.scene());
  runtime.onSceneStarted([this](rt::Scene& scene) { bind(scene); });
  runtime.onFrameEnd([this] { act(); });
}

void AutoPlayer::detach() {
  runtime_ = nullptr;
  game_ = nullptr;
}

void AutoPlayer::bind(rt::Scene& scene) {
  chanceSince_ = -1;
  game_ = scene.findBehaviour<GameScript>();
  // A match is chosen before its board starts and keeps its seats to the end.
  personPlays_ = {};
  if (!game_) return;
  const auto seats = game_->seats();
  for (std::size_t c = 0; c < seats.size(); ++c) personPlays_[c] = seats[c] == Seat::Person;
}

rt::SceneObject* AutoPlayer::diceChance() const {
  const rt::Button* dice = game_->DiceRollButton;
  if (!dice->owner() || !dice->interactable() || !dice->componentOn()) return nullptr;
  return dice->owner()->activeInHierarchy() ? dice->owner() : nullptr;
}

int AutoPlayer::tokensToChooseFrom(Colour colour, std::array<int, kTokensPerColour>& shown) const {
  // Only while a roll waits for its move: the hand-over puts the number back to 0.
  if (game_->selectDiceNumAnimation == 0) return 0;
  // The rules' offer, which the highlights show.
  int count = 0;
  const auto& offered = game_->offered();
  for (int t = 0; t < kTokensPerColour; ++t)
    if (offered[static_cast<std::size_t>(t)]) shown[static_cast<std::size_t>(count++)] = t;
  if (count == 0) return 0;
  // The match moves a single token itself (and every computer token) half a second later; a
  // press then as well would move it twice. Before the first hand-over it leaves every choice.
  const bool matchChooses = game_->lastRolledPlayer == colourName(colour) && (count == 1 || game_->aiRolling);
  return matchChooses ? 0 : count;
}

bool AutoPlayer::hasChance() const {
  if (!game_ || !runtime_ || !runtime_->scene()) return false;
  // Cheapest first: most frames move a token or wait on the computer.
  if (runtime_->scene()->tweens().active()) return false;
  const auto turn = game_->turn();
  return turn && personPlays_[*turn] && hasChanceOnTurn(*turn);
}

bool AutoPlayer::hasChanceOnTurn(Colour turn) const {
  if (game_->exitOpen || game_->confirmScreen->activeSelf() || game_->gameCompletedScreen->activeSelf()) return false;
  // A chance is the dice to roll or a roll's token to choose; the dice rolling or the turn
  // passing offers neither.
  if (diceChance()) return true;
  if (game_->selectDiceNumAnimation == 0) return false;
  std::array<int, kTokensPerColour> shown{};
  return tokensToChooseFrom(turn, shown) > 0;
}

bool AutoPlayer::act() {
  if (!runtime_) return false;
  if (!hasChance()) {
    chanceSince_ = -1;
    return false;
  }
  return takeChance();
}

bool AutoPlayer::takeChance() {
  const double now = runtime_->time();
  if (chanceSince_ < 0) chanceSince_ = now;
  if (now - chanceSince_ + rt::kTimeEpsilon < options_.delay) return false;
  chanceSince_ = -1;

  rt::SceneObject* target = diceChance();
  if (!target) {
    const Colour turn = *game_->turn();
    std::array<int, kTokensPerColour> shown{};
    const int count = tokensToChooseFrom(turn, shown);
    const int pick = shown[static_cast<std::size_t>(generator_.range(0, count))];
    target = game_->token(turn, pick).button->owner();
    if (!target) return false;
  }
  runtime_->queuePress(*target);
  ++presses_;
  return true;
}

}  // namespace ludo
