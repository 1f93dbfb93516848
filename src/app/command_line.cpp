// Option definitions and their checks.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "sim/option_values.h"

#ifndef LUDO_VERSION
#define LUDO_VERSION "dev"
#endif

namespace ludo {
namespace {

constexpr const char* kUsage =
    "usage: ludo [--players 2|3|4 --mode friends|computer | --seats S,S,S,S | --continue] [--seed N]\n"
    "            [--data-dir DIR] [--font FILE] [--lang CODE] [--ads offline|house] [--autoplay] [--verbose]\n"
    "            [--screenshot FILE.png --after SECONDS [--press NAME]...] [--version] [--help]\n"
    "       ludo simulate [OPTIONS]   (ludo simulate --help)\n"
    "       ludo icon SIZE FILE.png";

// The folders of the system itself, which hold no player's files: the game writes its settings
// and its log into none of them, even where it could (run as root). Below the kernel's own
// trees nothing is a folder for files at all.
constexpr std::array<std::string_view, 17> kSystemFolders{"/",      "/bin",  "/boot", "/dev", "/etc", "/lib",
                                                          "/lib32", "/lib64", "/libx32", "/opt", "/proc", "/run",
                                                          "/sbin",  "/srv",  "/sys",  "/usr", "/var"};
constexpr std::array<std::string_view, 3> kKernelTrees{"/dev/", "/proc/", "/sys/"};

std::string readDataFolder(const std::string& text) {
  if (std::string problem = readNonEmpty("--data-dir", text, "a folder"); !problem.empty()) return problem;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(text, ec);
  const std::string folder = ec ? text : std::filesystem::weakly_canonical(absolute, ec).string();
  const bool system = std::find(kSystemFolders.begin(), kSystemFolders.end(), folder) != kSystemFolders.end() ||
                      std::any_of(kKernelTrees.begin(), kKernelTrees.end(),
                                  [&](std::string_view tree) { return folder.starts_with(tree); });
  if (!system) return {};
  return "--data-dir " + text + " is a folder of the system (" + folder + "); give a folder of your own, such as ~/ludo";
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  LaunchOptions o;
  // Values are taken as text and read below, so that an empty or out-of-range one is named the
  // same way for every option (and as `ludo simulate` names its own).
  std::string players, mode, seed, dataDir, font, language, ads = "offline", screenshot, after;

  CLI::App app{"Ludo: two to four colours race their tokens home, against friends or the computer.", "ludo"};
  app.set_version_flag("--version", std::string("ludo ") + LUDO_VERSION);
  auto* playersOpt =
      app.add_option("--players", players, "start straight on the board with 2, 3 or 4 colours")->type_name("2|3|4");
  auto* modeOpt = app.add_option("--mode", mode, "with --players: friends (every colour a person) or computer")
                      ->type_name("friends|computer");
  std::string seats;
  auto* seatsOpt = app.add_option("--seats", seats,
                                  "start straight on the board with these seats of red, green, blue and yellow: "
                                  "person, computer or - (does not play), as in person,computer,person,computer")
                       ->type_name("S,S,S,S");
  auto* continueOpt = app.add_flag("--continue", o.resume,
                                   "open the saved match on the board, where it was left (the menu when none is saved)");
  auto* seedOpt = app.add_option("--seed", seed, "fix every random draw, for a repeatable match")->type_name("N");
  auto* dataDirOpt =
      app.add_option("--data-dir", dataDir, "keep the settings in DIR instead of the per-user data folder")
          ->type_name("DIR");
  auto* fontOpt = app.add_option("--font", font, "the font for all text (also LUDO_FONT); DejaVu Sans by default")
                      ->type_name("FILE");
  app.add_option("--lang", language,
                 "show the texts in this language for this run: en, hi, bn, ur, ar, pt-BR, es, id, fr or tr "
                 "(by default the one chosen in the menu, or the system's)")
      ->type_name("CODE");
  app.add_option("--ads", ads, "advertising: offline (none, the default) or house (the game's own)")
      ->type_name("offline|house");
  app.add_flag("--autoplay", o.autoplay, "press the dice and a highlighted token for people: the match plays itself");
  app.add_flag("--verbose", o.verbose,
               "print every log line on the terminal too (they are always kept in ludo.log in the data folder)");
  auto* shotOpt =
      app.add_option("--screenshot", screenshot, "write what the screen shows to FILE.png, without a window")
          ->type_name("FILE.png");
  auto* afterOpt = app.add_option("--after", after, "with --screenshot: after SECONDS of game time (at most a day)")
                       ->type_name("SECONDS");
  auto* pressOpt = app.add_option("--press", o.presses,
                                  "with --screenshot: then press the object of that name, as a tap would (repeatable)")
                       ->type_name("NAME");
  app.footer(
      "Keys: Space or Enter rolls the dice, 1 to 4 move token I to IV of the colour to play when it is\n"
      "highlighted, Escape is the back key. In the menu, the exit confirmation and the match-end screen the\n"
      "arrow keys and Tab move the focus over the buttons, and Enter or Space presses the focused one.\n"
      "ludo simulate --help lists the options of the simulator.\n"
      "ludo icon SIZE FILE.png draws the game's icon, SIZE pixels square, without a window.");

  auto refuse = [&](const std::string& message) {
    err << "ludo: " << message << "\n" << kUsage << "\n";
    return ParsedCommandLine{std::nullopt, 2};
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    return refuse(e.what());
  }

  std::uint64_t seedValue = 0;
  const std::string problems[] = {
      *playersOpt ? readChoice("--players", players, {"2", "3", "4"}) : "",
      *seatsOpt ? readSeatsOption(seats, o.seats) : "",
      *seatsOpt && (*playersOpt || *modeOpt) ? "--seats says which colours play and who moves them; it takes no --players or --mode" : "",
      *continueOpt && *seatsOpt ? "--continue goes on with the saved match; it takes no --seats" : "",
      *modeOpt ? readChoice("--mode", mode, {"friends", "computer"}) : "",
      *seedOpt ? readWholeNumber("--seed", seed, std::uint64_t{0}, UINT64_MAX, seedValue) : "",
      *dataDirOpt ? readDataFolder(dataDir) : "",
      *fontOpt ? readNonEmpty("--font", font, "a font file") : "",
      readChoice("--ads", ads, {"offline", "house"}),
      *shotOpt ? readNonEmpty("--screenshot", screenshot, "a file name") : "",
      *afterOpt ? readSeconds("--after", after, kMaxAfterSeconds, o.after) : "",
      *playersOpt && !*modeOpt ? "--players needs --mode friends or --mode computer" : "",
      *modeOpt && !*playersOpt ? "--mode needs --players 2, 3 or 4" : "",
      *continueOpt && *playersOpt ? "--continue goes on with the saved match; it takes no --players" : "",
      *shotOpt && !*afterOpt ? "--screenshot needs --after SECONDS" : "",
      *afterOpt && !*shotOpt ? "--after needs --screenshot FILE.png" : "",
      *pressOpt && !*shotOpt ? "--press needs --screenshot FILE.png" : "",
  };
  for (const std::string& problem : problems)
    if (!problem.empty()) return refuse(problem);

  if (*playersOpt) o.players = std::stoi(players);
  o.vsComputer = mode == "computer";
  if (*seatsOpt) {
    o.players = playersOf(o.seats).value_or(0);
    o.vsComputer = anyComputer(o.seats);
  }
  if (*seedOpt) o.seed = seedValue;
  o.dataDir = dataDir;
  // The environment names a font only where the command line does not.
  if (const char* env = std::getenv("LUDO_FONT"); font.empty() && env && *env)
    o.font = env;
  else
    o.font = font;
  o.houseAds = ads == "house";
  o.language = language;
  o.screenshot = screenshot;
  return {o, 0};
}

}  // namespace ludo
