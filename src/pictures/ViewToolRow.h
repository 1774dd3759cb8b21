#pragma once

#include <QIcon>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;

// The top of the large view, the slideshow view and the thumbnail page: the title bar, the
// focus catcher, the "Tools" frame with the three show options, Fit View and Show Fullscreen,
// and the six tool buttons, placed where the views' design puts them. Captions wider than
// their room in the desktop's font shrink to fit.
struct ViewToolRow {
  QLabel* lblTitle = nullptr;
  QWidget* picFocus = nullptr;
  QGroupBox* frameTop = nullptr;
  QRadioButton* optDefWin = nullptr;
  QRadioButton* optNewWin = nullptr;
  QRadioButton* optFS = nullptr;
  QCheckBox* chkPictIm = nullptr;
  QCheckBox* chkAutoSizeFs = nullptr;
  QToolButton* cmdCopy = nullptr;
  QToolButton* cmdPaste = nullptr;
  QToolButton* cmdSave = nullptr;
  QToolButton* cmdPrint = nullptr;
  QToolButton* cmdDelete = nullptr;
  QToolButton* cmdShow = nullptr;
};

ViewToolRow makeViewToolRow(QWidget* view, const QString& title);

// A flat tool button showing one of the program's pictures (ButtonPictures).
QToolButton* makeViewToolButton(QWidget* parent, const char* name, const QIcon& icon, const char* tip);
