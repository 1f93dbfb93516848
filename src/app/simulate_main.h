// The command line of `ludo simulate`, read with CLI11 the way `ludo` reads its own.
#pragma once

namespace ludo {

// argv may start with the program and "simulate" (as `ludo` passes it) or with "simulate" alone.
// Returns the exit code: 0, 1 when a match stalled or the run stopped, 2 for bad options or
// when an output could not be written or no thread could be started.
int simulateMain(int argc, char** argv);

}  // namespace ludo
