// A real "Ludo" scene on the headless runtime: a match of 2, 3 or 4 colours against friends or
// the computer, with a fixed seed, and the means to set tokens, roll chosen numbers, press,
// hold the back key, step time, and read back the log and the sounds with their times.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/game_script.h"
#include "menu/main_menu_script.h"
#include "runtime/headless/headless_runtime.h"
#include "support/colour_print.h"

namespace ludo::board_test {

enum class Mode { Friends, Computer };

[[nodiscard]] std::string colourString(Colour colour);
[[nodiscard]] std::string modeName(int colours, Mode mode);

struct TimedLine {
  double time;
  std::string line;
};

class BoardMatch {
 public:
  struct Options {
    int colours = 4;
    Mode mode = Mode::Friends;
    int aiLevel = 5;  // 1 easy, 5 medium, 10 hard
    std::uint64_t seed = 1;
    bool skipIdle = false;
    rt::AdService* ads = nullptr;  // another advertising service than the offline one
    // Runs just before the board scene loads, for watchers that must see the scene start.
    std::function<void(rt::Runtime&)> beforeBoard = {};
    Seats seats{};  // who moves each colour, in place of colours and mode
  };

  explicit BoardMatch(Options options);
  explicit BoardMatch(int colours, Mode mode = Mode::Friends);
  ~BoardMatch();
  BoardMatch(const BoardMatch&) = delete;
  BoardMatch& operator=(const BoardMatch&) = delete;

  [[nodiscard]] rt::HeadlessRuntime& headless() { return *headless_; }
  [[nodiscard]] rt::Runtime& runtime() { return headless_->runtime(); }
  [[nodiscard]] rt::Scene& scene() { return headless_->scene(); }
  // The controller of the scene now loaded; fails the test when the scene has none.
  [[nodiscard]] GameScript& game();
  [[nodiscard]] bool onBoard() const { return game_ != nullptr; }
  [[nodiscard]] rt::SceneObject& object(std::string_view name);
  [[nodiscard]] bool shown(std::string_view name) { return object(name).activeInHierarchy(); }
  [[nodiscard]] double now() const { return headless_->time(); }

  // --- Tokens ---
  [[nodiscard]] TokenSlot& token(Colour c, int t) { return game().token(c, t); }
  [[nodiscard]] int steps(Colour c, int t) { return token(c, t).steps; }
  [[nodiscard]] bool bordered(Colour c, int t) { return token(c, t).border->activeInHierarchy(); }
  [[nodiscard]] std::string& record(Colour c, int t);
  // The match settings of this match's runtime.
  [[nodiscard]] MatchSettings& settings() { return MainMenuScript::settings(runtime()); }
  // Puts a token at `steps` as the match would have left it: in its yard (0), on path square
  // steps - 1, or in the house (L, its button off). Sets the position, the steps, the square
  // record and the colour's house counter.
  void place(Colour c, int t, int steps);
  // The name of path square `index` of a colour.
  [[nodiscard]] std::string squareName(Colour c, int index);
  // From now on, notes the name of every square the token enters, in the order entered.
  const std::vector<std::string>& watchSquares(Colour c, int t);
  // Hands the dice to a colour as the end of a turn does (the finish rules and the capture
  // step run too), so the match is past its first hand-over.
  void giveTurn(Colour colour);

  // --- Dice ---
  // The match generator's next roll will be `n`; the dice and its animation run as usual.
  void rollNext(int n);
  // Presses the dice for a roll of `n`; false when the press did not roll.
  bool roll(int n);
  // Rolls `n` and runs until the highlighting has looked at the tokens.
  bool rollAndHighlight(int n);
  // Runs until the highlighting after a roll has looked at the tokens; false when it does not
  // within `maxSeconds`.
  bool waitForOffer(double maxSeconds = 5);

  // --- Presses, through the runtime: each runs the frame that delivers it. ---
  bool pressDice();
  // True when the press reached the token's handler (its move sound played).
  bool pressToken(Colour c, int t);
  // Presses the object of that name.
  void press(std::string_view name);
  void holdBack(bool held) { headless_->holdBack(held); }

  // --- Time ---
  void step() { headless_->step(); }
  void runFor(double seconds) { headless_->runFor(seconds); }
  bool runUntil(const std::function<bool()>& done, double maxSeconds) { return headless_->runUntil(done, maxSeconds); }
  // Runs until the next hand-over of the dice; false when none comes within `maxSeconds`.
  bool waitForHandOver(double maxSeconds = 30);
  // Runs until the log has gained the line `line`.
  bool waitForLine(const std::string& line, double maxSeconds = 30);

  // --- What the match told, heard and logged ---
  [[nodiscard]] int handOvers() const { return static_cast<int>(journal_.handOverTimes.size()); }
  [[nodiscard]] const std::vector<double>& handOverTimes() const { return journal_.handOverTimes; }
  [[nodiscard]] int offers() const { return journal_.offers; }
  [[nodiscard]] int sounds(const std::string& clip) { return headless_->audio().count(clip); }
  [[nodiscard]] std::vector<double> soundTimes(const std::string& clip);
  [[nodiscard]] int lines(std::string_view line) { return headless_->log().count(line); }
  [[nodiscard]] const std::vector<TimedLine>& log() const { return log_; }
  [[nodiscard]] std::vector<double> lineTimes(std::string_view line) const;

 private:
  // Notes the match's events that the tests wait for.
  struct Journal : MatchObserver {
    explicit Journal(const BoardMatch& m) : match(m) {}
    void tokensOffered(const TokensOffered&) override { ++offers; }
    void handedOver(const HandedOver&) override { handOverTimes.push_back(match.now()); }
    const BoardMatch& match;
    std::vector<double> handOverTimes;
    int offers = 0;
  };

  void bind(rt::Scene& scene);

  std::vector<TimedLine> log_;
  Journal journal_{*this};
  GameScript* game_ = nullptr;
  std::unique_ptr<rt::HeadlessRuntime> headless_;
};

}  // namespace ludo::board_test
