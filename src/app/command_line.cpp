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

#include "app/option_values.h"

#ifndef LUDO_VERSION
// Turns argv into LaunchOptions or an exit code. CLI11 first fills the variables bound to each
// option, with OptionValues testing the text of most values before it is converted. A table of
// messages then judges how options combine, which no check of a single value can see, and the
// first message found ends the run. The fields that depend on several options are worked out only
// after that, so they can rely on the combinations already being legal.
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
// Matched as prefixes, with the closing slash included so that a sibling such as /development is
// not caught by /dev. The bare /dev, /proc and /sys have no such slash and are matched by the list
// above instead.
constexpr std::array<std::string_view, 3> kKernelTrees{"/dev/", "/proc/", "/sys/"};

// Returns the complaint, or an empty text when the folder may be used, the same convention as
// readSeatsOption, so both fit in one table of problems.
std::string readDataFolder(const std::string& text) {
  std::error_code ec;
  // Made absolute first, because a relative path that does not exist yet could stay relative and
  // match nothing in the lists. Resolving it then removes dots and links: /usr/../etc is compared
  // as /etc and refused.
  const std::filesystem::path absolute = std::filesystem::absolute(text, ec);
  const std::string folder = ec ? text : std::filesystem::weakly_canonical(absolute, ec).string();
  // The first list must match the whole path, so /usr is refused while /usr/share/ludo passes. The
  // kernel trees match at any depth, so /proc/1 is refused too.
  const bool system = std::find(kSystemFolders.begin(), kSystemFolders.end(), folder) != kSystemFolders.end() ||
                      std::any_of(kKernelTrees.begin(), kKernelTrees.end(),
                                  [&](std::string_view tree) { return folder.starts_with(tree); });
  if (!system) return {};
  return "--data-dir " + text + " is a folder of the system (" + folder + "); give a folder of your own, such as ~/ludo";
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  LaunchOptions o;
  // Every check made from this object shares one record of the first refused value, so the same
  // object must answer problem() when parsing fails.
  OptionValues values;
  std::string mode, ads = "offline";
  std::uint64_t seed = 0;

  CLI::App app{"Ludo: two to four colours race their tokens home, against friends or the computer.", "ludo"};
  app.set_version_flag("--version", std::string("ludo ") + LUDO_VERSION);
  // The pointer is kept because later rules ask whether the option was given, which the value
  // alone does not always tell. The check compares words, so only 2, 3 or 4 ever reaches the
  // conversion to int.
  auto* playersOpt = app.add_option("--players", o.players, "start straight on the board with 2, 3 or 4 colours")
                         ->check(values.choice("--players", {"2", "3", "4"}));
  auto* modeOpt = app.add_option("--mode", mode, "with --players: friends (every colour a person) or computer")
                      ->check(values.choice("--mode", {"friends", "computer"}));
  std::string seats;
  auto* seatsOpt = app.add_option("--seats", seats,
                                  "start straight on the board with these seats of red, green, blue and yellow: "
                                  "person, computer or - (does not play), as in person,computer,person,computer")
                       ->type_name("S,S,S,S")
                       ->check(values.nonEmpty("--seats", "four seats"));
  auto* continueOpt = app.add_flag("--continue", o.resume,
                                   "open the saved match on the board, where it was left (the menu when none is saved)");
  // The whole 64-bit range is allowed, 0 included, so no value is left over to mean "no seed";
  // seedOpt tells the two apart below.
  auto* seedOpt = app.add_option("--seed", seed, "fix every random draw, for a repeatable match")
                      ->check(values.wholeNumber("--seed", 0, UINT64_MAX));
  app.add_option("--data-dir", o.dataDir, "keep the settings in DIR instead of the per-user data folder")
      ->type_name("DIR")
      ->check(values.nonEmpty("--data-dir", "a folder"));
  auto* fontOpt = app.add_option("--font", o.font, "the font for all text (also LUDO_FONT); DejaVu Sans by default")
                      ->type_name("FILE")
                      ->check(values.nonEmpty("--font", "a font file"));
  // The one option taking a single value that has no check here: whatever text is given goes on
  // unchanged in o.language.
  app.add_option("--lang", o.language,
                 "show the texts in this language for this run: en, hi, bn, ur, ar, pt-BR, es, id, fr or tr "
                 "(by default the one chosen in the menu, or the system's)")
      ->type_name("CODE");
  app.add_option("--ads", ads, "advertising: offline (none) or house (the game's own)")
      ->capture_default_str()
      ->check(values.choice("--ads", {"offline", "house"}));
  app.add_flag("--autoplay", o.autoplay, "press the dice and a highlighted token for people: the match plays itself");
  app.add_flag("--verbose", o.verbose,
               "print every log line on the terminal too (they are always kept in ludo.log in the data folder)");
  auto* shotOpt =
      app.add_option("--screenshot", o.screenshot, "write what the screen shows to FILE.png, without a window")
          ->type_name("FILE.png")
          ->check(values.nonEmpty("--screenshot", "a file name"));
  // The limit is 24 * 3600 = 86400 seconds, and that number also appears in the refusal. Giving
  // 86400 is accepted, 86401 is not.
  auto* afterOpt = app.add_option("--after", o.after, "with --screenshot: after SECONDS of game time (at most a day)")
                       ->type_name("SECONDS")
                       ->check(values.seconds("--after", kMaxAfterSeconds));
  auto* pressOpt = app.add_option("--press", o.presses,
                                  "with --screenshot: then press the object of that name, as a tap would (repeatable)")
                       ->type_name("NAME");
  app.footer(
      "Keys: Space or Enter rolls the dice, 1 to 4 move token I to IV of the colour to play when it is\n"
      "highlighted, Escape is the back key. In the menu, the exit confirmation and the match-end screen the\n"
      "arrow keys and Tab move the focus over the buttons, and Enter or Space presses the focused one.\n"
      "ludo simulate --help lists the options of the simulator.\n"
      "ludo icon SIZE FILE.png draws the game's icon, SIZE pixels square, without a window.");

  // The single way out for a bad command line, used for parse errors and for bad combinations
  // alike, so both print the same form and return code 2 with no options.
  auto refuse = [&](const std::string& message) {
    err << "ludo: " << message << "\n" << kUsage << "\n";
    return ParsedCommandLine{std::nullopt, 2};
  };
  // CLI11 reports help and version by throwing, and both types derive from ParseError. Their
  // handlers must stay ahead of the general one, or --help would be refused with code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& e) {
    // For this exception the message is the version text set by set_version_flag, not an error.
    out << e.what() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    return refuse(values.problem(e));
  }

  // An empty entry means no problem. The whole array is built before any entry is looked at, and
  // building it also does work: readSeatsOption fills o.seats here, which the code after the loop
  // depends on.
  const std::string problems[] = {
      o.dataDir.empty() ? "" : readDataFolder(o.dataDir.string()),
      *seatsOpt ? readSeatsOption(seats, o.seats) : "",
      *seatsOpt && (*playersOpt || *modeOpt) ? "--seats says which colours play and who moves them; it takes no --players or --mode" : "",
      *continueOpt && *seatsOpt ? "--continue goes on with the saved match; it takes no --seats" : "",
      *playersOpt && !*modeOpt ? "--players needs --mode friends or --mode computer" : "",
      *modeOpt && !*playersOpt ? "--mode needs --players 2, 3 or 4" : "",
      *continueOpt && *playersOpt ? "--continue goes on with the saved match; it takes no --players" : "",
      *shotOpt && !*afterOpt ? "--screenshot needs --after SECONDS" : "",
      *afterOpt && !*shotOpt ? "--after needs --screenshot FILE.png" : "",
      *pressOpt && !*shotOpt ? "--press needs --screenshot FILE.png" : "",
  };
  // Order decides which message is shown when several apply. With --continue --players 2 and no
  // --mode, the missing mode is reported, since that entry stands before the one about --continue.
  for (const std::string& problem : problems)
    if (!problem.empty()) return refuse(problem);

  // Without --mode the text is empty and this gives false, which is also right for a start in the
  // menu.
  o.vsComputer = mode == "computer";
  // The table has refused --players and --mode beside --seats, so nothing the user typed is
  // overwritten here. Both values are derived from the seats to keep the three fields in
  // agreement. A count of 0 would make opening() choose the menu.
  if (*seatsOpt) {
    o.players = playersOf(o.seats).value_or(0);
    o.vsComputer = anyComputer(o.seats);
  }
  // Left empty unless the option was given, so that a seed of 0 stays distinct from no seed.
  if (*seedOpt) o.seed = seed;
  // The environment names a font only where the command line does not.
  if (const char* env = std::getenv("LUDO_FONT"); !*fontOpt && env && *env) o.font = env;
  o.houseAds = ads == "house";
  return {o, 0};
}

}  // namespace ludo
