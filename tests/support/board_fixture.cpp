// The board fixture: a seeded headless runtime on the real "Ludo" scene, with an observer of the
// match that notes every hand-over of the dice and a log sink that notes every line, with times.
#include "support/board_fixture.h"

#include <stdexcept>

#include "match/colours.h"
#include "match/player_script.h"
#include "menu/main_menu_script.h"
#include "runtime/random.h"
#include "scenes/board_layout.h"
#include "scenes/game_scenes.h"

namespace ludo::board_test {

namespace {

// Sits beside a token's own contact class and keeps every square it reports.
class SquareJournal : public rt::Behaviour {
 public:
  // The runtime calls this when the token's contact area begins to overlap another.
  void onContact(rt::SceneObject& other) override {
    // Contacts with objects under other tags are dropped, so the list holds squares only.
    if (other.tag() == "blocks") entered.push_back(other.name());
  }
  // Names are appended without removing repeats, so a square entered twice is listed twice.
  std::vector<std::string> entered;
};

}  // namespace

std::string colourString(Colour colour) { return std::string(colourName(colour)); }

std::string modeName(int colours, Mode mode) {
  return std::to_string(colours) + (mode == Mode::Computer ? " colours against the computer" : " colours of friends");
}

BoardMatch::BoardMatch(int colours, Mode mode) : BoardMatch(Options{colours, mode}) {}

// The order matters: the match is chosen and the log sink and scene callback are in place before
// the scene loads, so the board starts with these settings and its start is already observed.
BoardMatch::BoardMatch(Options options) {
  rt::HeadlessRuntime::Options runtimeOptions;
  runtimeOptions.seed = options.seed;
  runtimeOptions.skipIdle = options.skipIdle;
  runtimeOptions.ads = options.ads;
  headless_ = std::make_unique<rt::HeadlessRuntime>(gameScenes(), runtimeOptions);
  // Any seats that differ from the default win, and then `colours` and `mode` are ignored.
  if (options.seats != Seats{})
    MainMenuScript::chooseMatch(runtime(), options.seats, {});
  else
    MainMenuScript::chooseMatch(runtime(), options.colours, options.mode == Mode::Computer, {});
  // Written after chooseMatch, so this level stands whatever that call sets.
  settings().AILevel = options.aiLevel;

  headless_->log().addSink([this](std::string_view line) { log_.push_back({headless_->time(), std::string(line)}); });
  runtime().onSceneStarted([this](rt::Scene& scene) { bind(scene); });
  if (options.beforeBoard) options.beforeBoard(runtime());
  // When this throws, the destructor body does not run, but `headless_` is declared last and so is
  // destroyed first, before the log and journal it calls back into.
  if (!headless_->load(kBoardScene)) throw std::runtime_error("the board scene did not load");
}

BoardMatch::~BoardMatch() {
  // The runtime calls back into this fixture; it goes first.
  headless_.reset();
}

// Runs at every scene start. Clearing `game_` first keeps onBoard() from reporting a controller of
// the previous scene. The same journal joins each new controller, so hand-over and offer counts
// run on across scenes.
void BoardMatch::bind(rt::Scene& scene) {
  game_ = nullptr;
  if (rt::SceneObject* manager = scene.find("GameManager")) game_ = manager->behaviour<GameScript>();
  if (game_) game_->addObserver(journal_);
}

GameScript& BoardMatch::game() {
  if (!game_) throw std::runtime_error("the scene " + scene().name() + " has no match controller");
  return *game_;
}

rt::SceneObject& BoardMatch::object(std::string_view name) {
  rt::SceneObject* found = scene().find(name);
  if (!found) throw std::runtime_error("no object named " + std::string(name) + " in " + scene().name());
  return *found;
}

std::string& BoardMatch::record(Colour c, int t) { return squareRecord(runtime(), c, t); }

// A negative index becomes a huge unsigned value in the cast, so at() throws for it just as for
// one past the end.
std::string BoardMatch::squareName(Colour c, int index) {
  return game().colour(c).movementBlocks.at(static_cast<std::size_t>(index))->name();
}

// Steps count from 1 on the path while squares count from 0: steps 1 stands on square 0, and steps
// L on square L - 1, which is the house.
void BoardMatch::place(Colour c, int t, int steps) {
  GameScript& g = game();
  TokenSlot& slot = g.token(c, t);
  const int L = g.pathLength(c);
  if (steps < 0 || steps > L) throw std::out_of_range("steps outside 0 to L");
  slot.steps = steps;
  if (steps == 0) {
    slot.player->setPosition(slot.pos);
    record(c, t) = std::string(colourFacts(c).word) + " Yard " + std::string(kNumerals[static_cast<std::size_t>(t)]);
  } else {
    rt::SceneObject* square = g.colour(c).movementBlocks[static_cast<std::size_t>(steps - 1)];
    slot.player->setPosition(square->position());
    record(c, t) = square->name();
  }
  // Set both ways, so a token placed back out of the house can be pressed again.
  slot.button->setComponentOn(steps != L);
  // Counted afresh from the colour's tokens instead of adjusted, so placing the same token in the
  // house twice still counts it once.
  int inHouse = 0;
  for (const TokenSlot& each : g.colour(c).tokens) inHouse += each.steps == L ? 1 : 0;
  g.colour(c).inHouse = inHouse;
}

const std::vector<std::string>& BoardMatch::watchSquares(Colour c, int t) {
  rt::SceneObject& tokenObject = *token(c, t).player;
  // A second call for the same token returns the first journal with its earlier names still in it,
  // and no square is noted twice by two journals.
  if (auto* journal = tokenObject.behaviour<SquareJournal>()) return journal->entered;
  return tokenObject.attach<SquareJournal>().entered;
}

// The turn is set first, because InitializeDice then works on the colour named there.
void BoardMatch::giveTurn(Colour colour) {
  game().playerTurn = colourString(colour);
  game().InitializeDice();
}

void BoardMatch::rollNext(int n) {
  if (n < 1 || n > 6) throw std::out_of_range("a dice shows 1 to 6");
  // A generator whose first draw in [1, 7) is n; what follows it is as random as any.
  for (std::uint64_t seed = 1;; ++seed) {
    rt::Generator candidate(seed);
    // The draw is tested on a copy, so `candidate` stays unadvanced and its first draw is still to
    // come. For n = 4 the search stops at the lowest seed that draws 4 first, so the same n gives
    // the same generator every time.
    rt::Generator probe = candidate;
    if (probe.range(1, 7) == n) {
      game().randomNo = candidate;
      return;
    }
  }
}

bool BoardMatch::roll(int n) {
  rollNext(n);
  // Both must hold: the press played the dice sound, and the match took the number asked for.
  return pressDice() && game().selectDiceNumAnimation == n;
}

bool BoardMatch::rollAndHighlight(int n) { return roll(n) && waitForOffer(5); }

bool BoardMatch::waitForOffer(double maxSeconds) {
  // Only offers made after this call count; an earlier one does not end the wait.
  const int before = offers();
  return runUntil([&] { return offers() > before; }, maxSeconds);
}

bool BoardMatch::pressDice() {
  // The sound count is the evidence that the handler ran: it is taken before the press and
  // compared after the one frame that delivers it.
  const int before = sounds("dice");
  headless_->press(object("DiceRoll"));
  step();
  return sounds("dice") > before;
}

bool BoardMatch::pressToken(Colour c, int t) {
  const int before = sounds("player");
  headless_->press(*token(c, t).player);
  step();
  return sounds("player") > before;
}

void BoardMatch::press(std::string_view name) {
  headless_->press(object(name));
  step();
}

bool BoardMatch::waitForHandOver(double maxSeconds) {
  const int before = handOvers();
  return runUntil([&] { return handOvers() > before; }, maxSeconds);
}

bool BoardMatch::waitForLine(const std::string& line, double maxSeconds) {
  // The line may already be in the log from earlier, so the wait is for one more than the present
  // count.
  const int before = lines(line);
  return runUntil([&] { return lines(line) > before; }, maxSeconds);
}

std::vector<double> BoardMatch::soundTimes(const std::string& clip) {
  std::vector<double> out;
  for (const auto& play : headless_->audio().plays())
    if (play.clip == clip) out.push_back(play.time);
  return out;
}

std::vector<double> BoardMatch::lineTimes(std::string_view line) const {
  std::vector<double> out;
  for (const auto& l : log_)
    if (l.line == line) out.push_back(l.time);
  return out;
}

}  // namespace ludo::board_test
