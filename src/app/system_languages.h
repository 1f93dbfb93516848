// What the system says about languages: where the game's catalogues are installed, and the
// languages its user reads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ludo {

// Where the catalogues are: <program's folder>/locale in the build tree, or
// <program's folder>/../share/ludo/locale once installed.
[[nodiscard]] std::filesystem::path catalogueFolder();

// The languages the system (or the browser) lists for its user, most wanted first ("pt_BR").
[[nodiscard]] std::vector<std::string> systemLanguages();

}  // namespace ludo
