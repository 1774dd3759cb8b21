#pragma once
// Our time against a peer's, for the one ratio table of `scripts/glimmerpane.sh bench`.
//
// A benchmark program registers both sides as ordinary benchmarks (best of several
// repetitions each), names the pair with addRatio, and runs through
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

// Processor time of the whole process (every thread, user and system) in milliseconds,
// best of kRepetitions, each repetition at least minSeconds long. Both sides of a pair use
// this so that they are timed alike. On a shared machine the wall clock also counts the
// time spent waiting for a core; the processor time counts only the work, wherever a
// library does it (vips works on a thread of its own even when told to use one).
// For a benchmark that sets UseRealTime or UseManualTime, the RATIO line takes that time.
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
