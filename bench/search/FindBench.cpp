// The file search's walk against find(1) on the same tree, in one run.
//
//   BM_SearchTree   fctFindFiles over 100,000 files in 5,000 folders, pattern "*.jpg"
//   BM_FindTool     find TREE -type f -iname '*.jpg', its output read through a pipe
//
// Both read a warm tree (the first repetition of each warms it); each side's best
// repetition is compared at the end. The search also takes every find's size, which find
// does not.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

#include "../PeerRatio.h"
#include "SearchTree.h"
#include "browser/FindFiles.h"

namespace {

// Wall time, and processor time (user and system) so that a busy machine does not decide.
double bestSearch = std::numeric_limits<double>::max();
double bestFind = std::numeric_limits<double>::max();
double bestSearchCpu = std::numeric_limits<double>::max();
double bestFindCpu = std::numeric_limits<double>::max();
qint64 searchFinds = 0, findFinds = 0;

const QString& tree() {
  static QTemporaryDir dir;
  static QString root;
  if (!root.isEmpty()) return root;
  root = dir.path();
  searchbench::makeTree(root);
  return root;
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

double cpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_SearchTree(benchmark::State& state) {
  const QString root = tree();
  for (auto _ : state) {
    std::vector<QString> found;
    found.reserve(90000);
    FindFileTarget target;
    target.add = [&](const QString& path) { found.push_back(path); };
    FindFileCounters counters;
    QString path = root;
    const double cpu = cpuSeconds(RUSAGE_SELF);
    const auto start = std::chrono::steady_clock::now();
    const auto total = fctFindFiles(path, QStringLiteral("*.jpg"), counters, target, true);
    const double took = seconds(start);
    bestSearchCpu = std::min(bestSearchCpu, cpuSeconds(RUSAGE_SELF) - cpu);
    benchmark::DoNotOptimize(total);
    bestSearch = std::min(bestSearch, took);
    searchFinds = qint64(found.size());
    state.SetIterationTime(took);
  }
  state.counters["finds"] = double(searchFinds);
}

void BM_FindTool(benchmark::State& state) {
  const QString root = tree();
  for (auto _ : state) {
    const double cpu = cpuSeconds(RUSAGE_CHILDREN);
    const auto start = std::chrono::steady_clock::now();
    findFinds = searchbench::runFind(root);
    const double took = seconds(start);
    bestFindCpu = std::min(bestFindCpu, cpuSeconds(RUSAGE_CHILDREN) - cpu);
    bestFind = std::min(bestFind, took);
    state.SetIterationTime(took);
  }
  state.counters["finds"] = double(findFinds);
}

BENCHMARK(BM_SearchTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_FindTool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (bestSearch < std::numeric_limits<double>::max() && bestFind < std::numeric_limits<double>::max()) {
    std::printf("\n%-28s %10s %10s %10s\n", "best of each", "wall ms", "cpu ms", "finds");
    std::printf("%-28s %10.1f %10.1f %10lld\n", "search (fctFindFiles)", bestSearch * 1000, bestSearchCpu * 1000,
                (long long)searchFinds);
    std::printf("%-28s %10.1f %10.1f %10lld\n", "find -type f -iname", bestFind * 1000, bestFindCpu * 1000,
                (long long)findFinds);
    std::printf("%-28s %9.2fx %9.2fx   (goal: at most 1.50x)\n", "search / find", bestSearch / bestFind,
                bestSearchCpu / bestFindCpu);
    glimbench::printRatio("file search, 100,000 files, *.jpg", bestSearch * 1000, "find -type f -iname",
                          bestFind * 1000,
                          "same warm tree; find is a whole process (its start-up is a sliver of the walk); ours also "
                          "reads every size");
  }
  return 0;
}
