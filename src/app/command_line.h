// The options of `ludo`, read with CLI11. A bad option or value is named in one line with the
// usage and ends the program with exit code 2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "menu/seats.h"

namespace ludo {

// A day of game time is more than any match lasts; the clock goes one frame at a time.
inline constexpr double kMaxAfterSeconds = 24.0 * 3600.0;

struct LaunchOptions {
  int players = 0;          // 0: open the menu
  bool vsComputer = false;  // with players: the mode
  Seats seats{};            // with players: who moves each colour, when not the mode's seats
  [[nodiscard]] Seats seatList() const { return seats == Seats{} ? seatsFor(players, vsComputer) : seats; }
  bool resume = false;      // open the saved match on the board (the menu when there is none)
  std::optional<std::uint64_t> seed;
  std::filesystem::path dataDir;
  std::filesystem::path font;
  std::string language;  // a language code for this run; empty: the menu's choice or the system's
  bool houseAds = false;
  bool autoplay = false;
  bool verbose = false;              // every log line on the terminal too
  std::filesystem::path screenshot;  // empty: open a window
  double after = 0;
  // With a screenshot: objects pressed, one a frame, once the time is up, before the picture.
  std::vector<std::string> presses;
};

// Either options to run with, or an exit code (0 after --help or --version, 2 after an error)
// with what was printed to `out` or `err`.
struct ParsedCommandLine {
  std::optional<LaunchOptions> options;
  int exitCode = 0;
};

[[nodiscard]] ParsedCommandLine parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace ludo
