#pragma once
// What every benchmark program does around its benchmarks.

namespace benchsupport {

// Loads the shipped catalog from beside the program; false, with the reason printed,
// when it cannot be read.
bool loadCatalog();

// Reads the benchmark flags from the command line, runs the benchmarks they select and
// returns the program's exit code (1 for a flag it does not know).
int runBenchmarks(int& argc, char** argv);

// Runs the event loop for `ms` milliseconds of the real clock: timers, animations and
// repaints happen as they would on screen.
void runEventLoopFor(int ms);

}  // namespace benchsupport
