// The options of `ludo` as a page's address gives them: ?players=4&mode=computer&seed=7&autoplay
// &ads=house&lang=hi. The same names and checks as the command line; a page cannot print usage,
// so a bad option is one line and the game opens on its menu.
#pragma once

#include <string>
#include <string_view>

#include "app/command_line.h"

namespace ludo {

struct UrlOptions {
  LaunchOptions options;
  std::string error;  // empty when every option was understood
};

// `query` is the address's search part, with or without its leading '?'.
[[nodiscard]] UrlOptions parseUrlOptions(std::string_view query);

}  // namespace ludo
