// Option definitions and their checks.
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <ostream>

#ifndef LUDO_VERSION
#define LUDO_VERSION "dev"
#endif

namespace ludo {
namespace {

constexpr const char* kUsage =
    "usage: ludo [--players 2|3|4 --mode friends|computer] [--seed N] [--data-dir DIR] [--font FILE]\n"
    "            [--ads offline|house] [--autoplay] [--verbose]\n"
    "            [--screenshot FILE.png --after SECONDS [--press NAME]...] [--version] [--help]\n"
    "       ludo simulate [OPTIONS]   (ludo simulate --help)\n"
    "       ludo icon SIZE FILE.png";

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  LaunchOptions o;
  std::string mode, ads = "offline";
  std::uint64_t seed = 0;
  std::string dataDir, font, screenshot;

  CLI::App app{"Ludo: two to four colours race their tokens home, against friends or the computer.", "ludo"};
  app.set_version_flag("--version", std::string("ludo ") + LUDO_VERSION);
  auto* players = app.add_option("--players", o.players, "start straight on the board with 2, 3 or 4 colours")
                      ->check(CLI::IsMember({2, 3, 4}));
  auto* modeOpt = app.add_option("--mode", mode, "with --players: friends (every colour a person) or computer")
                      ->check(CLI::IsMember({"friends", "computer"}));
  players->needs(modeOpt);
  modeOpt->needs(players);
  auto* seedOpt = app.add_option("--seed", seed, "fix every random draw, for a repeatable match")
                      ->check(CLI::NonNegativeNumber)
                      ->type_name("N");
  app.add_option("--data-dir", dataDir, "keep the settings in DIR instead of the per-user data folder")
      ->type_name("DIR");
  app.add_option("--font", font, "the font for all text (also LUDO_FONT); DejaVu Sans by default")->type_name("FILE");
  app.add_option("--ads", ads, "advertising: offline (none, the default) or house (the game's own)")
      ->check(CLI::IsMember({"offline", "house"}));
  app.add_flag("--autoplay", o.autoplay, "press the dice and a highlighted token for people: the match plays itself");
  app.add_flag("--verbose", o.verbose,
               "print every log line on the terminal too (they are always kept in ludo.log in the data folder)");
  auto* shot = app.add_option("--screenshot", screenshot, "write what the screen shows to FILE.png, without a window")
                   ->type_name("FILE.png");
  auto* after = app.add_option("--after", o.after, "with --screenshot: after SECONDS of game time")
                    ->check(CLI::NonNegativeNumber)
                    ->type_name("SECONDS");
  auto* press = app.add_option("--press", o.presses,
                               "with --screenshot: then press the object of that name, as a tap would (repeatable)")
                    ->type_name("NAME");
  shot->needs(after);
  after->needs(shot);
  press->needs(shot);
  app.footer(
      "Keys: Space or Enter rolls the dice, 1 to 4 move token I to IV of the colour to play when it is\n"
      "highlighted, Escape is the back key. In the menu, the exit confirmation and the match-end screen the\n"
      "arrow keys and Tab move the focus over the buttons, and Enter or Space presses the focused one.\n"
      "ludo simulate --help lists the options of the simulator.\n"
      "ludo icon SIZE FILE.png draws the game's icon, SIZE pixels square, without a window.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    err << "ludo: " << e.what() << "\n" << kUsage << "\n";
    return {std::nullopt, 2};
  }
  o.vsComputer = mode == "computer";
  if (*seedOpt) o.seed = seed;
  o.dataDir = dataDir;
  o.font = font;
  o.houseAds = ads == "house";
  o.screenshot = screenshot;
  return {o, 0};
}

}  // namespace ludo
