#include "browser/RenameRun.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {
QString pathIn(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

// One rename made, to be undone when a later one fails.
struct Move {
  QString from;
  QString to;
};

// Moves a file aside in the same folder, under a name that still begins with its own
// ("img001.jpg.glimpa-rename"): a run that is cut short leaves it where the user sees it
// and knows it again. `avoid` holds the names the run is about to give.
QString moveAside(const QString& folder, const QString& from, const QSet<QString>& avoid,
                  RenameOperations& operations) {
  const QString stem = QFileInfo(from).fileName() + QStringLiteral(".glimpa-rename");
  for (int attempt = 0;; ++attempt) {
    const QString name = attempt == 0 ? stem : stem + QLatin1Char('-') + QString::number(attempt);
    if (avoid.contains(name)) continue;
    const QString candidate = pathIn(folder, name);
    try {
      operations.renameNoReplace(from, candidate);
      return candidate;
    } catch (const AppError& error) {
      // Another file has this name: take the next one.
      if (error.number != 58 || attempt > 1000) throw;
    }
  }
}
}  // namespace

QList<RenameDecision> fctPlanRenameRun(const QString& folder, const QList<RenameEntry>& entries,
                                       const std::function<bool(const QString& targetPath)>& confirmReplace) {
  QList<RenameDecision> plan;
  plan.reserve(entries.size());
  for (const RenameEntry& entry : entries) {
    RenameDecision decision{entry.oldName, entry.newName, RenameOutcome::Renamed, false};
    if (entry.newName.isEmpty() || entry.newName == entry.oldName) decision.outcome = RenameOutcome::Unchanged;
    plan << decision;
  }

  // The names the run's renamed files leave free.
  const auto leaving = [&plan] {
    QSet<QString> names;
    for (const RenameDecision& d : plan)
      if (d.outcome == RenameOutcome::Renamed) names.insert(d.oldName);
    return names;
  };

  // Files outside the run that stand at a new name: asked about once each, in list order.
  QSet<QString> selected;
  for (const RenameEntry& entry : entries) selected.insert(entry.oldName);
  QSet<QString> claimed;
  for (RenameDecision& d : plan) {
    if (d.outcome != RenameOutcome::Renamed) continue;
    if (claimed.contains(d.newName)) continue;  // settled below
    claimed.insert(d.newName);
    if (selected.contains(d.newName) || !fctPathTaken(pathIn(folder, d.newName))) continue;
    const QFileInfo target(pathIn(folder, d.newName));
    if (target.isDir() && !target.isSymLink()) {
      // A folder is never replaced by a file.
      d.outcome = RenameOutcome::Conflict;
      continue;
    }
    if (confirmReplace(pathIn(folder, d.newName)))
      d.replaces = true;
    else
      d.outcome = RenameOutcome::Declined;
  }

  // What stands at each new name now, looked up once.
  QHash<QString, bool> standing;
  for (const RenameDecision& d : plan)
    if (d.outcome == RenameOutcome::Renamed && !standing.contains(d.newName))
      standing.insert(d.newName, fctPathTaken(pathIn(folder, d.newName)));

  // A file that stays keeps its name, so no other file may take it (a file of the run, or
  // one outside it that is not to be replaced); and of two files given one name, the first
  // takes it. Each file that stays can free no name, so this settles after a few passes.
  for (bool changed = true; changed;) {
    changed = false;
    const QSet<QString> free = leaving();
    QSet<QString> taken;
    for (RenameDecision& d : plan) {
      if (d.outcome != RenameOutcome::Renamed) continue;
      const bool held = standing.value(d.newName) && !free.contains(d.newName) && !d.replaces;
      if (held || taken.contains(d.newName)) {
        d.outcome = RenameOutcome::Conflict;
        d.replaces = false;
        changed = true;
        break;
      }
      taken.insert(d.newName);
    }
  }
  return plan;
}

RenameRunResult fctRunRename(const QString& folder, const QList<RenameDecision>& decisions,
                             RenameOperations& operations) {
  RenameRunResult result;
  QList<Move> done;
  QStringList displaced;  // replaced files, moved aside until the run has succeeded
  QSet<QString> newNames;
  for (const RenameDecision& d : decisions)
    if (d.outcome == RenameOutcome::Renamed) newNames.insert(d.newName);
  try {
    for (const RenameDecision& d : decisions) {
      if (d.outcome != RenameOutcome::Renamed || !d.replaces) continue;
      const QString target = pathIn(folder, d.newName);
      const QString aside = moveAside(folder, target, newNames, operations);
      done << Move{target, aside};
      displaced << aside;
    }
    // Each file goes straight to its new name once that name is free: at once when no
    // file of the run holds it, else as soon as the file holding it has moved on (a
    // shift runs from its free end). Only names that go round in a ring (a swap) leave no
    // free end: one file of the ring steps aside to open it.
    QList<qsizetype> order;              // the renamed decisions, in list order
    QHash<QString, qsizetype> holderOf;  // old name -> decision, while the file still has it
    QHash<QString, qsizetype> wantedBy;  // new name -> decision
    for (qsizetype i = 0; i < decisions.size(); ++i) {
      const RenameDecision& d = decisions.at(i);
      if (d.outcome != RenameOutcome::Renamed) continue;
      order << i;
      holderOf.insert(d.oldName, i);
      wantedBy.insert(d.newName, i);
    }
    QHash<qsizetype, QString> current;  // where a file stands that stepped aside
    QSet<qsizetype> finished;
    QList<qsizetype> ready;
    for (qsizetype i : order)
      if (!holderOf.contains(decisions.at(i).newName)) ready << i;
    // The name a file leaves becomes free for the one that wants it.
    const auto vacate = [&](const QString& name) {
      holderOf.remove(name);
      if (const auto it = wantedBy.constFind(name); it != wantedBy.cend()) ready << it.value();
    };
    qsizetype nextRing = 0;
    while (finished.size() < order.size()) {
      if (ready.isEmpty()) {
        while (finished.contains(order.at(nextRing)) || current.contains(order.at(nextRing))) ++nextRing;
        const RenameDecision& d = decisions.at(order.at(nextRing));
        const QString from = pathIn(folder, d.oldName);
        const QString aside = moveAside(folder, from, newNames, operations);
        done << Move{from, aside};
        current.insert(order.at(nextRing), aside);
        vacate(d.oldName);
        continue;
      }
      const qsizetype i = ready.takeFirst();
      const RenameDecision& d = decisions.at(i);
      const QString from = current.contains(i) ? current.value(i) : pathIn(folder, d.oldName);
      const QString target = pathIn(folder, d.newName);
      operations.renameNoReplace(from, target);
      done << Move{from, target};
      finished.insert(i);
      ++result.renamed;
      if (!current.contains(i)) vacate(d.oldName);
    }
  } catch (...) {
    result.failure = ErrorScope::currentAsAppError();
    result.renamed = 0;
    // Back in the opposite order: each old name is free again when its file returns.
    for (auto it = done.crbegin(); it != done.crend(); ++it) {
      try {
        operations.renameNoReplace(it->to, it->from);
      } catch (...) {
        result.notPutBack << it->to;
      }
    }
    return result;
  }
  for (const QString& aside : displaced) {
    try {
      operations.removeFile(aside);
    } catch (...) {
      // The renames stand; the replaced file stays under its aside name and is said so.
      if (!result.cleanupFailure) result.cleanupFailure = ErrorScope::currentAsAppError();
      result.leftOver << aside;
    }
  }
  return result;
}
