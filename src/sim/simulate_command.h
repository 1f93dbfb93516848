// `ludo simulate`: plays many matches without a screen and reports their figures.
#pragma once

#include <iosfwd>
#include <string>

#include "sim/simulator.h"

namespace ludo {

struct SimulateOutput {
  bool json = false;       // the summary as one JSON object
  std::string eventsPath;  // empty: no event log; "-": standard output (the summary then goes to `err`)
  bool progress = false;   // draw the progress bar on standard error
};

// The command once its options are read: runs the matches, writes the event log and the
// summary to `out` and what went wrong to `err`, and returns the exit code: 0, 1 when a match
// stalled or the run stopped, 2 when an output could not be written or no thread could be started.
int runSimulateCommand(SimulationSettings settings, const SimulateOutput& output, std::ostream& out, std::ostream& err);

}  // namespace ludo
