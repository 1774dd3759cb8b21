#include "PeerRatio.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

namespace glimbench {
namespace {

struct Pair {
  std::string work, ours, peer, peerBenchmark, note;
};

std::vector<Pair>& pairs() {
  static std::vector<Pair> all;
  return all;
}

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Keeps the best time per iteration of every benchmark while the console shows the runs.
class BestTimeReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> bestMs;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Single repetitions, or the "best" figure of repeated ones (never the mean).
      const bool best = run.run_type == Run::RT_Aggregate && run.aggregate_name == "best";
      if ((run.run_type != Run::RT_Iteration && !best) || run.error_occurred || run.iterations <= 0) continue;
      // Processor time unless the benchmark asked for the wall clock (or timed itself).
      const bool processor = run.run_name.time_type.empty() || run.run_name.time_type == "process_time";
      const double seconds = processor ? run.cpu_accumulated_time : run.real_accumulated_time;
      const double ms = seconds * 1000.0 / double(run.iterations);
      auto [place, added] = bestMs.try_emplace(run.run_name.function_name, ms);
      if (!added) place->second = std::min(place->second, ms);
    }
  }
};

}  // namespace

void bestOf(benchmark::internal::Benchmark* b, double minSeconds) {
  b->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime()
      ->MinTime(minSeconds)
      ->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("best", fastest);
}

void addRatio(std::string work, std::string ours, std::string peer, std::string peerBenchmark, std::string note) {
  pairs().push_back({std::move(work), std::move(ours), std::move(peer), std::move(peerBenchmark), std::move(note)});
}

void printRatio(const std::string& work, double oursMs, const std::string& peer, double peerMs,
                const std::string& note) {
  std::printf("RATIO|%s|%.2f|%s|%.2f|%.2f|%s\n", work.c_str(), oursMs, peer.c_str(), peerMs,
              peerMs > 0 ? oursMs / peerMs : std::numeric_limits<double>::quiet_NaN(), note.c_str());
}

int runWithRatios(int argc, char** argv) {
  // The repetitions of both sides run in a shuffled order, so that a busy spell of a
  // shared machine falls on both alike rather than on whichever side ran then.
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = int(arguments.size());
  arguments.push_back(nullptr);
  argv = arguments.data();
  argc = count;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BestTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::fflush(stdout);
  for (const Pair& pair : pairs()) {
    const auto ours = reporter.bestMs.find(pair.ours);
    const auto peer = reporter.bestMs.find(pair.peerBenchmark);
    if (ours == reporter.bestMs.end() || peer == reporter.bestMs.end()) continue;
    printRatio(pair.work, ours->second, pair.peer, peer->second, pair.note);
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace glimbench
