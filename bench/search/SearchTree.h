#pragma once
// What both search benchmarks search: one tree of 100,000 files, and find(1) run over it.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>

extern char** environ;

namespace searchbench {

constexpr int kTopFolders = 50;
constexpr int kFoldersPerTop = 99;   // 50 + 50 x 99 = 5,000 folders below the root
constexpr int kFilesPerFolder = 20;  // 100,000 files
constexpr int kFiles = 100000;

// Fills root with the tree: empty files, four of each twenty no pictures, the pictures'
// letter case varying; the top folders hold the remainder so the tree has exactly kFiles.
inline void makeTree(const QString& root) {
  int files = 0;
  const auto fill = [&](const QString& folder) {
    QDir().mkpath(folder);
    for (int i = 0; i < kFilesPerFolder; ++i) {
      const char* extension = i % 5 == 4 ? ".txt" : i % 3 == 0 ? ".JPG" : ".jpg";
      QFile file(folder + QStringLiteral("/IMG_%1").arg(++files, 6, 10, QLatin1Char('0')) + QLatin1String(extension));
      file.open(QIODevice::WriteOnly);
    }
  };
  for (int t = 0; t < kTopFolders; ++t) {
    const QString top = root + QStringLiteral("/top%1").arg(t);
    for (int s = 0; s < kFoldersPerTop; ++s) fill(top + QStringLiteral("/sub%1").arg(s));
  }
  for (int t = 0; files < kFiles; t = (t + 1) % kTopFolders) {
    const QString top = root + QStringLiteral("/top%1").arg(t);
    QFile file(top + QStringLiteral("/IMG_%1.jpg").arg(++files, 6, 10, QLatin1Char('0')));
    file.open(QIODevice::WriteOnly);
  }
}

// Runs find ROOT -type f -iname '*.jpg' and counts the lines it prints; -1 when it could
// not be started.
inline qint64 runFind(const QString& root) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const QByteArray dir = QFile::encodeName(root);
  const char* argv[] = {"find", dir.constData(), "-type", "f", "-iname", "*.jpg", nullptr};
  pid_t child = 0;
  const int failed = posix_spawnp(&child, "find", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  qint64 lines = 0;
  char buffer[1 << 16];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) lines += std::count(buffer, buffer + n, '\n');
  close(out[0]);
  if (failed) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return lines;
}

}  // namespace searchbench
