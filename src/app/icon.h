// `ludo icon SIZE FILE.png`: the game's icon, drawn by the game's own pictures at any size
// without a display, for the desktop menu and the web page.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace ludo {

inline constexpr int kSmallestIcon = 16;
inline constexpr int kLargestIcon = 4096;

// Draws the icon `size` pixels square and writes it to `file`; on failure returns false and
// says why in `error` (the file and the reason).
[[nodiscard]] bool writeIcon(int size, const std::filesystem::path& file, std::string& error);

// argv starts with the program and "icon". Returns 0, 1 when the file cannot be written, 2 for
// a bad command line.
int iconMain(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace ludo
