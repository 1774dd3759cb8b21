#pragma once

#include <QWidget>
#include <memory>

#include "core/Settings.h"
#include "pictures/ViewPanel.h"
#include "pictures/ViewToolRow.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class PictureReadAhead;

// The large view "Show Picture": the current picture at actual size (dragged with the
// mouse) or fitted into its box, with the show options, six tool buttons and the path,
// size and picture-size labels. The default current view.
class frmShowLarge : public QWidget, public ViewPanel {
  Q_OBJECT
 public:
  explicit frmShowLarge(QWidget* parent = nullptr);
  ~frmShowLarge() override;

  // ViewPanel
  QString formName() const override { return objectName(); }
  QWidget* window() override { return this; }
  PictureBoxControl* PicMain() override { return picMain_; }
  void ensurePicMainPicture() override;
  void dropPendingPicMainPicture() override { picMainPending_ = false; }
  bool picMainPending() const override { return picMainPending_; }
  QString shownFilePath() const override { return shownFilePath_; }
  void setShownFilePath(const QString& path) override { shownFilePath_ = path; }
  QWidget* PicBorder() override { return picBorder_; }
  ImageControl* ImMain() override { return imMain_; }
  QAbstractButton* ChkPictIm() override;
  QAbstractButton* chkAutoSizeFs() override;
  QAbstractButton* OptDefWin() override;
  QAbstractButton* OptNewWin() override;
  QAbstractButton* optFS() override;
  QLabel* lblFilePathName() override { return lblFilePathName_; }
  QLabel* lblFileSize() override { return lblFileSize_; }
  QLabel* lblImgSize() override { return lblImgSize_; }
  BoxSize& box() override { return *design_.box; }
  Q_INVOKABLE void subMovePicDef() override;

  // The file-list click's filling of the view: labels, the picture (fitted when Fit View
  // is ticked, decoded no larger than it is shown) and the picture-size line. Throws
  // AppError when the picture cannot be read.
  void showFile(const QString& path, const QString& fileLabel, const QString& sizeLabel);
  // Begins decoding the picture the user will most likely be shown next, at the size this
  // view fits it to, for showFile to take; nothing while the view shows actual size. A
  // later call gives up the one before.
  void readAhead(const QString& path);
  // Gives up the picture read ahead (the list it came from changed).
  void dropReadAhead();
  // The file being read ahead, empty when none, and whether its decode has ended.
  QString readAheadPath() const;
  bool readAheadReady() const;

  // The buttons, callable as the File menu does.
  Q_INVOKABLE void cmdShow_Click();
  Q_INVOKABLE void cmdSave_Click();
  Q_INVOKABLE void cmdPrint_Click();
  Q_INVOKABLE void cmdCopy_Click();
  Q_INVOKABLE void cmdPaste_Click();
  Q_INVOKABLE void cmdDelete_Click();
  Q_INVOKABLE void ChkPictIm_Click();

  bool isDragging() const { return bitDragging_; }

 protected:
  // What tells the views with this panel apart: their name and title, the picture area
  // (twips), PicMain's default size (pixels), the fit box and the three stored options.
  struct Design {
    const char* name;
    const char* title;
    int areaTop, areaHeight;
    int picDefWidth, picDefHeight;
    BoxSize* box;
    QString AppSettings::*autoSetting;
    QString AppSettings::*fullSetting;
    QString AppSettings::*viewSetting;
  };
  frmShowLarge(const Design& design, QWidget* parent);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void restoreFocus();
  bool pressOnPictureArea(QObject* watched, QMouseEvent* event);
  void saveOptions();

 private:
  Design design_;

  ViewToolRow tools_;
  QWidget* picBorder_;
  PictureBoxControl* picMain_;
  ImageControl* imMain_;
  QLabel* lblFilePathName_;
  QLabel* lblFileSize_;
  QLabel* lblImgSize_;

  long lngDragX_ = 0;
  long lngDragY_ = 0;
  bool bitDragging_ = false;
  // After a fitted load PicMain waits for the whole picture until someone needs it.
  bool picMainPending_ = false;
  QString shownFilePath_;
  bool optionsSaved_ = false;
  std::unique_ptr<PictureReadAhead> readAhead_;
};

// Registers the three views "frmShowLarge", "frmShowSmall" and "frmShowDia" with the form
// registry.
void registerViewForms();
