/*
 * Builds the drive and folder pickers from Qt's storage and directory queries. Drives are mount
 * points from QStorageInfo, with kernel file systems filtered out and the root always first;
 * fctMountPointOf maps any folder to the longest of them that holds it. Both list boxes emit
 * Change when their selection moves, and subDirFollowsDrive ties them together, falling back to
 * the program folder when the chosen drive cannot be read.
 */
#include "core/DriveFolderLists.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "core/AppError.h"
#include "core/ErrorReporter.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"

namespace {
// Each folder item keeps its full path under this role; the text shown is only an indented name.
constexpr int kPathRole = Qt::UserRole;

QStringList mountPoints() {
  QStringList points;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Invalid or not-ready volumes are skipped, so they never appear as drives.
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = volume.rootPath();
    // The kernel's own file systems hold no pictures.
    static const QStringList kSystem = {QStringLiteral("/proc"), QStringLiteral("/sys"),  QStringLiteral("/dev"),
                                        QStringLiteral("/run"),  QStringLiteral("/snap"), QStringLiteral("/boot")};
    // Matches the folder itself or anything beneath it: /run/media is dropped, but /runner would
    // be kept.
    if (std::any_of(kSystem.begin(), kSystem.end(),
                    [&](const QString& s) { return root == s || root.startsWith(s + QLatin1Char('/')); }))
      continue;
    points << root;
  }
  points.removeDuplicates();
  // The root is removed wherever it was and prepended, so it is always present and always first,
  // even when no volume reported it.
  points.removeAll(QStringLiteral("/"));
  points.sort();
  points.prepend(QStringLiteral("/"));
  return points;
}

AppError pathNotFound() { return AppError(76, QStringLiteral("Path not found")); }
}  // namespace

QString fctMountPointOf(const QString& folder) {
  // The path is made absolute and cleaned; symbolic links are not resolved.
  const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  QString best = QStringLiteral("/");
  for (const QString& point : mountPoints()) {
    // A slash is added before the prefix test so /media/a does not claim /media/ab; e.g.
    // /media/a/pics matches both / and /media/a, and the longer one wins.
    const bool holds = clean == point || clean.startsWith(point.endsWith(QLatin1Char('/')) ? point : point + '/');
    if (holds && point.size() > best.size()) best = point;
  }
  return best;
}

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
  addItems(mountPoints());
  // Connected after the items are added, so the initial fill emits no Change.
  connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::Change);
}

QString DriveListBox::drive() const { return currentText(); }

void DriveListBox::setDriveOf(const QString& folder) {
  if (!QFileInfo(folder).isDir()) throw pathNotFound();
  const QString point = fctMountPointOf(folder);
  int index = findText(point);
  // A mount point missing from the list is appended and then chosen.
  if (index < 0) {
    addItem(point);
    index = count() - 1;
  }
  // Choosing the entry already current raises no currentIndexChanged, so Change is emitted by
  // hand; either way listeners hear one Change.
  if (index == currentIndex())
    emit Change();
  else
    setCurrentIndex(index);
}

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    try {
      // Activating an item opens the full path stored on it, not its display text.
      setPath(item->data(kPathRole).toString());
    } catch (const AppError&) {
      fill();  // the folder went away: show what is there now
    }
  });
}

void DirListBox::setPath(const QString& folder) {
  const QFileInfo info(folder);
  // Checked before path_ changes, so a failure leaves the old path and list in place.
  if (folder.isEmpty() || !info.isDir() || !info.isReadable()) throw pathNotFound();
  path_ = QDir::cleanPath(info.absoluteFilePath());
  fill();
  emit Change();
}

void DirListBox::fill() {
  clear();
  QStringList chain;
  // Collects the path and its ancestors, root first; e.g. /media/disk/pics gives /, /media,
  // /media/disk and /media/disk/pics.
  for (QDir dir(path_);;) {
    chain.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  int depth = 0;
  for (const QString& folder : chain) {
    // Each level is indented two spaces deeper; the root shows its full path, the others only
    // their own name.
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + (depth ? QDir(folder).dirName() : folder));
    item->setData(kPathRole, folder);
    item->setToolTip(folder);
    addItem(item);
    ++depth;
  }
  // The current folder, the last chain row, is selected; its subfolders follow one indent level
  // further in.
  setCurrentRow(count() - 1);
  // The folder filter lets through links to pipes and devices: only what is a folder when
  // followed is listed.
  const QFileInfoList subfolders =
      QDir(path_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& entry : subfolders) {
    if (!entry.isDir()) continue;
    const QString name = entry.fileName();
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name);
    item->setData(kPathRole, QDir(path_).filePath(name));
    item->setToolTip(item->data(kPathRole).toString());
    addItem(item);
  }
}

void subDirFollowsDrive(DriveListBox* drives, DirListBox* folders, bool foreground) {
  for (;;) {
    try {
      // The folder list moves only when it is empty or stands on another mount point than the
      // chosen drive.
      if (folders->path().isEmpty() || fctMountPointOf(folders->path()) != drives->drive())
        folders->setPath(drives->drive());
      return;
    } catch (const AppError& error) {
      MessagePrompt box;
      box.title = promptTitle();
      box.text = error.description + QLatin1Char('.');
      box.icon = PromptIcon::Information;
      box.buttons = PromptButtons::RetryCancel;
      box.foreground = foreground;
      // Retry tries the same drive again; any other answer puts both lists on the program folder.
      if (prompts().message(box) == PromptAnswer::Retry) continue;
      ErrorScope scope;
      scope.run([&] {
        drives->setDriveOf(programFolder());
        folders->setPath(programFolder());
      });
      return;
    }
  }
}
