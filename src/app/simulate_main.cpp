// Option definitions of `ludo simulate`; the run itself is the simulator's.
#include "app/simulate_main.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/option_values.h"
#include "menu/main_menu_script.h"
#include "menu/seats.h"
#include "sim/simulate_command.h"

namespace ludo {
namespace {

// Turns the arguments of the simulate command into settings and output choices, hands both to
// runSimulateCommand and returns its exit code. CLI11 writes most options straight into those two
// objects, while the mode and the seats go through local strings that are translated after
// parsing. Bad options end with code 2 before the run starts, and an exception out of the run ends
// with code 1.
constexpr int kMaxMatches = 100'000'000;
constexpr int kMaxJobs = 1024;
// Matches hand the dice on a few hundred times; more than this is surely a slip of the keyboard.
constexpr int kMaxResumeAt = 1'000'000;

}  // namespace

int simulateMain(int argc, char** argv) {
  // Skip the program's own name, so that CLI11 sees "simulate" as the command's name.
  if (argc >= 2 && std::strcmp(argv[1], "simulate") == 0) {
    --argc;
    ++argv;
  }

  SimulationSettings settings;
  std::vector<std::string> levels;
  for (const auto& level : MainMenuScript::kLevels) levels.emplace_back(level.name);
  // hardware_concurrency may return 0 when the number is unknown, so the lower bound keeps at
  // least one job. The upper bound equals kMaxJobs, so the default lies within the range --jobs
  // accepts.
  settings.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 1024u));
  SimulateOutput output;
  OptionValues values;
  std::string mode = "computer";

  CLI::App app{"Plays whole matches of the board without a screen and reports their figures.", "ludo simulate"};
  app.add_option("--players", settings.players, "number of colours")
      ->capture_default_str()
      ->check(values.choice("--players", {"2", "3", "4"}));
  // The option pointers are kept because settings.players and mode hold defaults, so their values
  // cannot tell whether the user gave the option. Used as a condition after parsing, an option is
  // true only if it was on the command line.
  auto* playersOpt = app.get_option("--players");
  auto* modeOpt = app.add_option("--mode", mode, "who plays the colours other than red")
                      ->capture_default_str()
                      ->check(values.choice("--mode", {"friends", "computer"}));
  std::string seats;
  auto* seatsOpt = app.add_option("--seats", seats,
                                  "who moves red, green, blue and yellow, in place of --players and --mode: person, "
                                  "computer or - (does not play), as in person,computer,-,-")
                       ->type_name("S,S,S,S")
                       ->check(values.nonEmpty("--seats", "four seats"));
  app.add_option("--level", settings.level, "the computer's level")
      ->capture_default_str()
      ->check(values.choice("--level", levels));
  app.add_option("--matches", settings.matches, "number of matches")
      ->capture_default_str()
      ->check(values.wholeNumber("--matches", 1, kMaxMatches));
  app.add_option("--seed", settings.seed, "seed of the first match; match i plays with seed + i")
      ->capture_default_str()
      ->check(values.wholeNumber("--seed", 0, UINT64_MAX));
  app.add_option("--jobs", settings.jobs, "matches played side by side")
      ->capture_default_str()
      ->check(values.wholeNumber("--jobs", 1, kMaxJobs));
  app.add_option("--events", output.eventsPath,
                 "write the event log of every match to this file (JSON Lines); - for standard output, and the "
                 "summary then goes to standard error")
      ->type_name("FILE")
      ->check(values.nonEmpty("--events", "a file name, or - for standard output"));
  app.add_flag("--json", output.json, "print the summary as one JSON object");
  app.add_option("--resume-at", settings.resumeAt,
                 "save every match at its Nth hand-over of the dice, tear it down and resume it from the saved match "
                 "in a new runtime, as a player who closes the game and continues would; the matches play on exactly "
                 "as without it")
      ->check(values.wholeNumber("--resume-at", 1, kMaxResumeAt));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so its handler must come first; otherwise --help would
    // be reported as a bad option with code 2.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "ludo simulate: " << values.problem(e) << "\nRun ludo simulate --help for the options.\n";
    return 2;
  }
  // Both entries are worked out before the loop, which reports just the first that is not empty,
  // so a problem with the seat list itself is named ahead of a clash with --players or --mode.
  const std::string problems[] = {
      *seatsOpt ? readSeatsOption(seats, settings.seats) : "",
      *seatsOpt && (*playersOpt || *modeOpt)
          ? "--seats says which colours play and who moves them; it takes no --players or --mode"
          : "",
  };
  for (const std::string& problem : problems)
    if (!problem.empty()) {
      std::cerr << "ludo simulate: " << problem << "\nRun ludo simulate --help for the options.\n";
      return 2;
    }
  settings.computer = mode == "computer";
  if (*seatsOpt) {
    // The seats replace the count and the computer flag set so far. When playersOf gives no
    // number, players becomes 0 instead of keeping its default.
    settings.players = playersOf(settings.seats).value_or(0);
    settings.computer = anyComputer(settings.seats);
  }
  // Progress is asked for only when standard error is a terminal, not a file or a pipe.
  output.progress = isatty(STDERR_FILENO) == 1;
  try {
    return runSimulateCommand(settings, output, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "ludo simulate: stopped: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace ludo
