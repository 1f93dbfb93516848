// The players of a run on a screen, attached to its runtime.
#include "players/run_players.h"

#include <random>

namespace ludo {
namespace {

std::uint64_t freshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

RunPlayers::RunPlayers(const Options& options) : keyboard_(options.keyboard) {
  if (options.autoplay)
    player_ = std::make_unique<AutoPlayer>(options.seed ? *options.seed : freshSeed(), AutoPlayer::Options{kAutoplayDelay});
}

void RunPlayers::attach(rt::Runtime& runtime) {
  if (keyboard_) keys_.attach(runtime);
  if (player_) player_->attach(runtime);
}

}  // namespace ludo
