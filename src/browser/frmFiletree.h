#pragma once

#include <QWidget>
#include <functional>

#include "browser/FileListing.h"

class FolderTree;
class FileListView;
class QLabel;
class QPushButton;
class QToolButton;
class SplitterBar;
class frmShowLarge;

// The file browser "Files": the folder tree on the left, the file list on the right, the
// splitter between them, and the path, count and size labels with two copy buttons below.
// FileList2 is the hidden second list over the same folder and pattern that the thumbnail
// page and the fullscreen window walk.
// FileList2 as a control the settings can reach by name: it follows FileList.
class HiddenFileList : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool showHidden READ showHidden WRITE setShowHidden)
 public:
  HiddenFileList(FileListing& listing, std::function<void()> follow, QObject* parent)
      : QObject(parent), listing_(listing), follow_(std::move(follow)) {
    setObjectName(QStringLiteral("FileList2"));
  }
  bool showHidden() const { return listing_.showHidden(); }
  void setShowHidden(bool) { follow_(); }

 private:
  FileListing& listing_;
  std::function<void()> follow_;
};

class frmFiletree : public QWidget {
  Q_OBJECT
 public:
  explicit frmFiletree(QWidget* parent = nullptr);
  ~frmFiletree() override;
  // The one browser window while it exists (it is a standing window: one at a time).
  static frmFiletree* instance();

  // Public members other windows call.
  Q_INVOKABLE void FileList_Click();
  Q_INVOKABLE void cmdCopyPath_Click();
  Q_INVOKABLE void cmdCopyPathFilename_Click();
  Q_INVOKABLE void subDirTreeClick();
  Q_INVOKABLE void subSetFilePathFileName();
  Q_INVOKABLE void subSetTtLabelInfo();

  FolderTree* DirTree() const { return dirTree_; }
  FileListView* FileList() const { return fileList_; }
  FileListing& FileList2() { return fileList2_; }
  QLabel* lblPath() const { return lblPath_; }
  QLabel* lblFileCount() const { return lblFileCount_; }
  QLabel* lblFileName() const { return lblFileName_; }
  QLabel* lblFilesize() const { return lblFilesize_; }

  // Puts both lists on a folder without reading it: the refresh that must follow reads it
  // once for both.
  void setListFolder(const QString& folder);
  // Gives both lists a pattern (each re-reads its folder).
  void setListPattern(const QString& pattern);
  // Hidden files in the tree and both lists (also set through the controls' property
  // "showHidden" by the settings).
  void applyShowHidden(bool on);

  // The splitter's left edge in twips, and moving it (limited to the window).
  int splitterLeftTwips() const;
  void moveSplitterTwips(int left);
  void resetSplitter();
  void storeSplitter();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  int windowWidthTwips() const;
  void layoutSplit();
  void syncFileList2();
  void saveOnUnload();
  void showPatternMenu();
  void onTreeMouseButton(int button);
  // After a view showed the current entry: reads its neighbour ahead in the direction the
  // user steps through the list.
  void readAheadFor(frmShowLarge* view);
  void dropReadAheads();

  QLabel* lblTitle_;
  QToolButton* picShowPattern_;
  FolderTree* dirTree_;
  SplitterBar* picSetSize_;
  FileListView* fileList_;
  FileListing fileList2_;
  HiddenFileList* fileList2Object_;
  QLabel* lblPath_;
  QPushButton* cmdCopyPath_;
  QLabel* lblFileCount_;
  QLabel* lblFileName_;
  QPushButton* cmdCopyPathFilename_;
  QLabel* lblFilesize_;
  int splitterLeft_ = 3085;
  bool unloaded_ = false;
  // The entry last shown in a view and the direction of the step that reached it.
  int lastShownIndex_ = -1;
  int travel_ = 1;
};

// Registers the browser's standing window "frmFiletree" with the form registry, its
// refresh with the error reporter (recovery) and the core services, and its selection
// tests with the picture windows.
void registerBrowserForms();
