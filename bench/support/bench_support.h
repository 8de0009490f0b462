#pragma once
// What every benchmark program does around its benchmarks.

namespace benchsupport {

// Loads the shipped catalog from beside the program; false, with the reason printed,
// when it cannot be read.
bool loadCatalog();

// Reads the benchmark flags from the command line, runs the benchmarks they select and
// returns the program's exit code (1 for a flag it does not know).
int runBenchmarks(int& argc, char** argv);

}  // namespace benchsupport
