/*
 * Shows a FileListing's names in a QListView through a QStringListModel. Each setter changes the
 * listing first, then showNames puts the new names into the model and emits namesReplaced.
 * Selection changes and mouse clicks all lead to one listClick signal. The filling_ flag silences
 * that signal while the model is being replaced, and pressing_ and changedDuringPress_ gather the
 * changes made during one press or release so they emit once. Return, Enter, Alt+F5 and the right
 * button get signals of their own and never reach the base class.
 */
#include "browser/FileListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringListModel>

// The model has the view as its parent, so the view owns it. ExtendedSelection allows several
// selected entries, and NoEditTriggers keeps names from being edited in place.
FileListView::FileListView(QWidget* parent) : QListView(parent), model_(new QStringListModel(this)) {
  setModel(model_);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every entry has the same height, so a folder of many thousands lays out at once.
  setUniformItemSizes(true);
  setLayoutMode(QListView::SinglePass);
}

void FileListView::showNames() {
  // Replacing the string list resets the selection, and filling_ keeps those changes from being
  // taken for a user's click; namesReplaced follows only once the new names are in place.
  filling_ = true;
  model_->setStringList(listing_.names());
  filling_ = false;
  emit namesReplaced();
}

void FileListView::setPath(const QString& folder) {
  listing_.setPath(folder);
  showNames();
}

void FileListView::setPattern(const QString& pattern) {
  listing_.setPattern(pattern);
  showNames();
}

void FileListView::setShowHidden(bool on) {
  listing_.setShowHidden(on);
  showNames();
}

void FileListView::refresh() {
  listing_.refresh();
  showNames();
}

int FileListView::listIndex() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void FileListView::setListIndex(int index) {
  if (index < 0 || index >= listCount()) return;
  // NoUpdate moves the current entry and leaves every selected row as it was.
  selectionModel()->setCurrentIndex(model_->index(index), QItemSelectionModel::NoUpdate);
}

QString FileListView::fileName() const { return entry(listIndex()); }

bool FileListView::isSelected(int index) const {
  return index >= 0 && index < listCount() && selectionModel()->isRowSelected(index, {});
}

void FileListView::setSelected(int index, bool selected) {
  if (index < 0 || index >= listCount()) return;
  const QModelIndex item = model_->index(index);
  if (selected) {
    // Select together with setCurrentIndex both selects the row and makes it current; outside a
    // press this leads to selectionChanged and so to listClick.
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::Select);
    scrollTo(item);
  } else
    selectionModel()->select(item, QItemSelectionModel::Deselect);
}

void FileListView::setAllSelected(bool selected) {
  if (listCount() == 0) return;
  const QItemSelection all(model_->index(0), model_->index(listCount() - 1));
  selectionModel()->select(all, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int FileListView::selectedCount() const {
  int count = 0;
  // Adds up the rows of each selection range; rows 0 to 2 plus row 5 give 3 + 1 = 4.
  for (const QItemSelectionRange& range : selectionModel()->selection()) count += range.height();
  return count;
}

void FileListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QListView::selectionChanged(selected, deselected);
  if (filling_) return;
  // During a press or release only the change is noted, so a press that changes the selection
  // several times still emits a single listClick after the base handler.
  if (pressing_) {
    changedDuringPress_ = true;
    return;
  }
  emit listClick();
}

void FileListView::mousePressEvent(QMouseEvent* event) {
  // A right press never reaches the base class, so it leaves the selection and the current entry
  // alone.
  if (event->button() == Qt::RightButton) {
    emit rightButtonPressed();
    return;
  }
  pressing_ = true;
  changedDuringPress_ = false;
  QListView::mousePressEvent(event);
  pressing_ = false;
  if (changedDuringPress_) emit listClick();
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
  // Read before the base handler runs: changedDuringPress_ still tells whether the press already
  // changed the selection and emitted listClick, so a release after such a press does not emit a
  // second time.
  const bool wasSelectedClick =
      !changedDuringPress_ && event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid();
  pressing_ = true;
  changedDuringPress_ = false;
  QListView::mouseReleaseEvent(event);
  pressing_ = false;
  // A click on the entry that was already the one selected shows it again; a release
  // that changed the selection (Ctrl on a selected entry) counts as the click itself.
  if (changedDuringPress_ || wasSelectedClick) emit listClick();
  // Qt sends a double-click between a click's release and a second release without a new press, so
  // this keeps that second release from counting as a click on the selected entry.
  changedDuringPress_ = true;
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The base class is not called, so a double-click neither selects nor edits, and it only signals
  // when it lands on an entry.
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
    emit doubleClicked(indexAt(event->position().toPoint()));
}

void FileListView::keyPressEvent(QKeyEvent* event) {
  // The modifiers must be exactly Alt; Alt+Shift+F5, for example, goes on to the base class.
  if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::AltModifier) {
    emit altF5Pressed();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit enterPressed();
    return;
  }
  QListView::keyPressEvent(event);
}
