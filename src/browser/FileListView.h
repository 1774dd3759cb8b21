#pragma once

#include <QListView>

#include "browser/FileListing.h"

class QStringListModel;

// FileList: the browser's visible file list with several selectable entries. The names
// live in a plain string list; nothing is read from a file until one is shown.
class FileListView : public QListView {
  Q_OBJECT
  Q_PROPERTY(bool showHidden READ showHidden WRITE setShowHidden)
 public:
  explicit FileListView(QWidget* parent = nullptr);

  const FileListing& listing() const { return listing_; }
  QString path() const { return listing_.path(); }
  void setPath(const QString& folder);
  // For a caller that refreshes next (see FileListing::setPathWithoutReading).
  void setPathWithoutReading(const QString& folder) { listing_.setPathWithoutReading(folder); }
  QString pattern() const { return listing_.pattern(); }
  void setPattern(const QString& pattern);
  void setShowHidden(bool on);
  bool showHidden() const { return listing_.showHidden(); }
  // Reads the folder again; no entry is current or selected afterwards.
  void refresh();

  int listCount() const { return listing_.listCount(); }
  // The current entry, -1 when there is none.
  int listIndex() const;
  // Makes an entry current without changing the selection.
  void setListIndex(int index);
  QString fileName() const;
  QString entry(int index) const { return listing_.names().value(index); }

  bool isSelected(int index) const;
  // Selecting an entry also makes it the current one.
  void setSelected(int index, bool selected);
  // Selects or deselects every entry in one step.
  void setAllSelected(bool selected);
  int selectedCount() const;

 signals:
  // The list's click: a change of the selection by the user or by code, or a click on the
  // entry that was already selected.
  void listClick();
  void enterPressed();
  void altF5Pressed();
  void rightButtonPressed();
  // The entries were read again or replaced (another folder, pattern or hidden-file choice).
  void namesReplaced();

 protected:
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showNames();

  FileListing listing_;
  QStringListModel* model_;
  bool filling_ = false;
  bool pressing_ = false;
  bool changedDuringPress_ = false;
};
