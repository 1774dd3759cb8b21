#pragma once

#include <QColor>
#include <QWidget>

class QToolButton;

// The tool panel at the left of the main window: the commands on the browser's selection,
// the folder steps, and the arming of a move or copy into the next folder clicked.
class frmToolboxFile : public QWidget {
  Q_OBJECT
 public:
  explicit frmToolboxFile(QWidget* parent = nullptr);

  // Index 0 move, 1 copy: arms that mode, or disarms it when it is armed already.
  Q_INVOKABLE void cmdMoveCopyFiles_Click(int index);
  Q_INVOKABLE void cmdSetFolder_Click();
  void cmdShow_Click();
  void cmdOpenWithIE_Click();
  void cmdOpenWithDef_Click();
  void cmdLevelUp_Click();
  void cmdCrypt_Click();
  void cmdInfo_Click();
  void cmdDelete_Click();
  void cmdRename_Click();
  void cmdFindFile_Click();

  QToolButton* button(const QString& name) const;
  // The colour a move/copy button shows (invalid: the neutral button face).
  QColor moveCopyColor(int index) const { return moveCopyColors_[index & 1]; }

 private:
  QToolButton* addButton(QWidget* parent, const char* name, int left, int top, int width, int height, const char* tip);
  void setMoveCopyColor(int index, const QColor& color);
  void restoreFocus();

  QList<QToolButton*> buttons_;
  QWidget* picFocus_;
  QColor moveCopyColors_[2];
};

// The armed colours: light green for a move, light blue for a copy.
inline const QColor kMoveArmedColor(0x80, 0xFF, 0x80);
inline const QColor kCopyArmedColor(0xC0, 0xC0, 0xFF);

// The parent of a folder as the folder-up step finds it: the text up to and including the
// last "/" (a path ending in "/" stays as it is); empty when there is no "/".
QString fctFolderUp(const QString& path);
