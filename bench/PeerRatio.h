#pragma once
// Our time against a peer's, for the one ratio table of `scripts/glimmerpane.sh bench`.
//
// A benchmark program registers both sides as ordinary benchmarks (each timed on wall
// clock, best of several repetitions), names the pair with addRatio, and runs through
// runWithRatios instead of benchmark_main. After the usual console output it prints one
// line per pair whose two sides both ran:
//
//   RATIO|<work>|<ours ms>|<peer>|<peer ms>|<ours/peer>|<note>
//
// bench/run-all.sh gathers these lines from every program and script into one table.
// Below 1.0 we are faster.
#include <benchmark/benchmark.h>

#include <string>

namespace glimbench {

// Best of this many repetitions on both sides of every comparison.
constexpr int kRepetitions = 7;

// Wall-clock time in milliseconds, best of kRepetitions, with each repetition at least
// minSeconds long. Both sides of a pair use this so that they are timed alike.
void bestOf(benchmark::internal::Benchmark* b, double minSeconds = 0.3);

// Pairs two registered benchmarks by their names (as given to Name or BENCHMARK).
void addRatio(std::string work, std::string ours, std::string peer, std::string peerBenchmark, std::string note);

// Prints one RATIO line; for scripts and programs that time both sides themselves.
void printRatio(const std::string& work, double oursMs, const std::string& peer, double peerMs,
                const std::string& note);

// Initialises Google Benchmark with the command line, runs the selected benchmarks and
// prints the RATIO lines. Returns main's exit code.
int runWithRatios(int argc, char** argv);

}  // namespace glimbench
