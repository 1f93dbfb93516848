// `ludo simulate`: plays many matches without a screen and reports their figures.
#pragma once

namespace ludo {

// argv may start with the program and "simulate" (as `ludo` passes it) or with "simulate" alone.
// Returns the exit code: 0, 1 when a match stalled, 2 for bad options or an unwritable file.
int simulateMain(int argc, char** argv);

}  // namespace ludo
