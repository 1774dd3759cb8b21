#pragma once

#include <QPoint>
#include <QString>

#include "core/SharedState.h"

class ImageControl;
class PictureBoxControl;
class PictureHolder;
class QAbstractButton;
class QLabel;
class QWidget;

// Where PicMain rests in PicBorder: its top-left corner, so that the picture's first row and
// column show. The box draws no border of its own that a place above and left of the corner
// would have to hide.
inline constexpr QPoint kPicMainHome{0, 0};

// The view panel that the large view, the slideshow view and the clipboard viewer share:
// the actual-size picture PicMain in its grey frame PicBorder, the fitted image ImMain, the
// Fit View box and the show options. The shared view commands work on any view through
// this interface; a view without path and size labels returns nullptr for them.
class ViewPanel {
 public:
  virtual ~ViewPanel() = default;

  virtual QString formName() const = 0;
  virtual QWidget* window() = 0;
  // The thumbnail page: the commands work on its framed cell (ImMain), never on PicMain.
  virtual bool thumbs() const { return false; }
  // The thumbnail page's framed cell takes a picture (the clipboard's without a source)
  // with a caption where its file name stood; Clear empties all its cells.
  virtual void setCellPicture(const PictureHolder* /*source*/, const QString& /*caption*/) {}
  virtual void clearCells() {}
  // The actual-size picture box. A fitted view may leave it empty until someone needs the
  // whole picture: call ensurePicMainPicture() before reading its picture.
  virtual PictureBoxControl* PicMain() = 0;
  virtual void ensurePicMainPicture() {}
  // Forgets a whole picture still waiting to be read: call it before PicMain takes another
  // picture or is emptied, so the waiting one neither overwrites it nor is read for nothing.
  virtual void dropPendingPicMainPicture() {}
  // PicMain is waiting for the whole picture that ImMain already shows fitted.
  virtual bool picMainPending() const { return false; }
  // The file whose picture the view shows; empty for a pasted or a tool's picture.
  virtual QString shownFilePath() const { return {}; }
  virtual void setShownFilePath(const QString& /*path*/) {}
  virtual QWidget* PicBorder() = 0;
  virtual ImageControl* ImMain() = 0;
  virtual QAbstractButton* ChkPictIm() = 0;
  virtual QAbstractButton* chkAutoSizeFs() = 0;
  virtual QAbstractButton* OptDefWin() = 0;
  virtual QAbstractButton* OptNewWin() = 0;
  virtual QAbstractButton* optFS() = 0;
  virtual QLabel* lblFilePathName() { return nullptr; }
  virtual QLabel* lblFileSize() { return nullptr; }
  virtual QLabel* lblImgSize() { return nullptr; }
  // The view's fit box.
  virtual BoxSize& box() = 0;
  // PicMain back to kPicMainHome with the view's default size.
  virtual void subMovePicDef() = 0;
};
