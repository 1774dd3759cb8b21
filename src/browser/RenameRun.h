#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "browser/FileRenaming.h"
#include "core/AppError.h"

// The batch renamer's run over the selected files of one folder. It decides every name
// before it touches a file, then renames each file straight to its new name once that name
// is free, so files may shift their names (img001 -> img002, img002 -> img003). Only files
// whose names go round in a ring (a swap) need one of them to step aside for a moment,
// under a name that begins with its own. Nothing is lost, and when a rename fails midway,
// every file goes back to its old name.

struct RenameEntry {
  QString oldName;
  QString newName;  // empty: the file keeps its name
};

enum class RenameOutcome {
  Renamed,    // takes its new name
  Unchanged,  // no new name, or the one it has
  Declined,   // the user kept the file standing at the new name
  Conflict,   // another file of the run takes the name, or a file of the run that stays has it
};

struct RenameDecision {
  QString oldName;
  QString newName;
  RenameOutcome outcome = RenameOutcome::Unchanged;
  bool replaces = false;  // a file outside the run stands at the new name and is replaced
};

// Decides the run. A new name taken by a file that is not one of the run's renamed files
// is asked about through confirmReplace (with the full path); only those files are asked
// about, in list order, before anything changes.
QList<RenameDecision> fctPlanRenameRun(const QString& folder, const QList<RenameEntry>& entries,
                                       const std::function<bool(const QString& targetPath)>& confirmReplace);

struct RenameRunResult {
  int renamed = 0;
  std::optional<AppError> failure;  // set: every file has its old name again (see notPutBack)
  QStringList notPutBack;           // paths the undo could not restore (should stay empty)
  // After a run that succeeded: a replaced file that could not be removed stays under the
  // name it was moved aside to.
  std::optional<AppError> cleanupFailure;
  QStringList leftOver;
};

// Carries the decided renames out. A replaced file is moved aside first and removed only
// once every file has its new name.
RenameRunResult fctRunRename(const QString& folder, const QList<RenameDecision>& decisions,
                             RenameOperations& operations);
