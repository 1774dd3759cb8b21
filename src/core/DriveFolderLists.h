#pragma once

#include <QComboBox>
#include <QListWidget>

// The drive and folder lists of the tool windows. Drives are the mount points, the root
// first; the folder list shows the path's folders from the root down and, under the last,
// its subfolders. Setting a folder that cannot be read throws AppError and keeps the old one.

class DriveListBox : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveListBox(QWidget* parent = nullptr);
  // The mount point chosen.
  QString drive() const;
  // Chooses the mount point that holds the folder (throws AppError 76 for no such folder).
  void setDriveOf(const QString& folder);
 signals:
  void Change();
};

class DirListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit DirListBox(QWidget* parent = nullptr);
  QString path() const { return path_; }
  // Throws AppError 76 when the folder does not exist or cannot be listed; emits Change.
  void setPath(const QString& folder);
 signals:
  void Change();

 private:
  void fill();
  QString path_;
};

// The mount point a folder lies on (the longest mount path that holds it).
QString fctMountPointOf(const QString& folder);

// A drive list's change: the folder list goes to the chosen drive unless it stands on it
// already. A drive that cannot be read is told with Retry and Cancel; Cancel puts both
// lists on the program folder (a failure there is thrown as AppError).
void subFollowDriveChange(DriveListBox* drives, DirListBox* folders);
