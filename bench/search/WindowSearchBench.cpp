// The file search as the user waits for it, against find(1) on the same tree.
//
// The search window stands on a tree of 100,000 files in 5,000 folders (made in a
// temporary folder) with "*" and ".jpg" and Include Subfolder; one repetition is the
// Search button's whole run, from the press until the last find is listed, the summary
// written and the window painted. The peer is find TREE -type f -iname '*.jpg', its output
// read through a pipe.
//
// Both sides read the warm tree (one unmeasured run each first) and run 7 times in a
// shuffled order, so that a busy spell of the shared machine falls on both alike. The
// ratio line takes each side's best processor time (ours: every thread of this process;
// find: the child process); the wall clock is printed beside it. Runs under Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise. GLIM_BENCH_RUNS=<n> sets the number of
// repetitions.

#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "../PeerRatio.h"
#include "SearchTree.h"
#include "browser/frmFindFile.h"
#include "core/Settings.h"
#include "core/SharedState.h"

namespace {

struct Best {
  double wall = std::numeric_limits<double>::max();
  double cpu = std::numeric_limits<double>::max();
  qint64 finds = 0;
  void take(double w, double c, qint64 n) {
    wall = std::min(wall, w);
    cpu = std::min(cpu, c);
    finds = n;
  }
};

double cpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double secondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// One press of Search in a freshly opened window; the window is made, shown and closed
// outside the timing.
void searchOnce(const QString& root, Best& best) {
  strSelFolder = root;
  auto* window = new frmFindFile();
  window->show();
  QApplication::processEvents();
  window->txtFileName()->setText(QStringLiteral("*"));
  window->ComboExtension()->setCurrentIndex(window->ComboExtension()->findText(QStringLiteral(".jpg")));
  window->ComboExtension_Click();
  window->chkSubfolder()->setChecked(true);
  QApplication::processEvents();

  const double cpu = cpuSeconds(RUSAGE_SELF);
  const auto start = std::chrono::steady_clock::now();
  window->cmdSearch_Click();
  QApplication::processEvents();  // the last finds and the summary painted
  const double wall = secondsSince(start);
  const double used = cpuSeconds(RUSAGE_SELF) - cpu;
  best.take(wall, used, window->lstFoundFiles()->count());
  std::printf("  window search  %9.1f ms wall %9.1f ms cpu  %s\n", wall * 1000, used * 1000,
              qPrintable(window->lblInfo()->text()));
  delete window;
  QApplication::processEvents();
}

void findOnce(const QString& root, Best& best) {
  const double cpu = cpuSeconds(RUSAGE_CHILDREN);
  const auto start = std::chrono::steady_clock::now();
  const qint64 finds = searchbench::runFind(root);
  const double wall = secondsSince(start);
  const double used = cpuSeconds(RUSAGE_CHILDREN) - cpu;
  best.take(wall, used, finds);
  std::printf("  find           %9.1f ms wall %9.1f ms cpu\n", wall * 1000, used * 1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window writes its settings when it closes: into a folder of this run, never home.
  QTemporaryDir home;
  qputenv("GLIMMERPANE_HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  Settings = DefaultSettings;

  QTemporaryDir dir;
  const QString root = dir.path();
  std::printf("making %d files in %s\n", searchbench::kFiles, qPrintable(root));
  searchbench::makeTree(root);

  const int runs = qEnvironmentVariableIsSet("GLIM_BENCH_RUNS") ? qEnvironmentVariableIntValue("GLIM_BENCH_RUNS")
                                                                : glimbench::kRepetitions;
  Best warm, ours, peer;
  searchOnce(root, warm);
  findOnce(root, warm);
  std::vector<bool> order(2 * std::size_t(runs));
  std::fill(order.begin(), order.begin() + runs, true);
  std::shuffle(order.begin(), order.end(), std::mt19937(20261215));
  for (const bool window : order) window ? searchOnce(root, ours) : findOnce(root, peer);

  std::printf("\n%-30s %10s %10s %10s\n", "best of each", "wall ms", "cpu ms", "finds");
  std::printf("%-30s %10.1f %10.1f %10lld\n", "search window, Search pressed", ours.wall * 1000, ours.cpu * 1000,
              (long long)ours.finds);
  std::printf("%-30s %10.1f %10.1f %10lld\n", "find -type f -iname", peer.wall * 1000, peer.cpu * 1000,
              (long long)peer.finds);
  std::printf("%-30s %9.2fx %9.2fx   (goal: at most 3x)\n", "window / find", ours.wall / peer.wall,
              ours.cpu / peer.cpu);
  if (ours.finds != peer.finds) {
    std::printf("the two sides found different counts\n");
    return 1;
  }
  glimbench::printRatio("file search through the window, 100,000 files, *.jpg", ours.cpu * 1000, "find -type f -iname",
                        peer.cpu * 1000,
                        "same warm tree, processor time; ours from the press of Search until every find is listed "
                        "and painted (offscreen), find a whole process");
  return 0;
}
