#pragma once

#include <QWidget>

#include "pictures/ViewPanel.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;
class QToolButton;

// The standing window "Clipboard": the picture on the system clipboard (fitted into its box
// or at actual size), the show options, the clipboard commands, and four hidden boxes the
// effects and the information commands keep pictures in (undo, redo, measuring, focus).
class frmClipboard : public QWidget, public ViewPanel {
  Q_OBJECT
 public:
  explicit frmClipboard(QWidget* parent = nullptr);
  ~frmClipboard() override;

  // ViewPanel
  QString formName() const override { return QStringLiteral("frmClipboard"); }
  QWidget* window() override { return this; }
  PictureBoxControl* PicMain() override { return picMain_; }
  QWidget* PicBorder() override { return picBorder_; }
  ImageControl* ImMain() override { return imMain_; }
  QAbstractButton* ChkPictIm() override;
  QAbstractButton* chkAutoSizeFs() override;
  QAbstractButton* OptDefWin() override;
  QAbstractButton* OptNewWin() override;
  QAbstractButton* optFS() override;
  BoxSize& box() override { return ClipboardBox; }
  Q_INVOKABLE void subMovePicDef() override;

  QCheckBox* chkAutoCopy() const { return chkAutoCopy_; }
  PictureBoxControl* picUndo() const { return picUndo_; }
  PictureBoxControl* picRedo() const { return picRedo_; }
  PictureBoxControl* picInfo() const { return picInfo_; }

  Q_INVOKABLE void cmdShow_Click();
  Q_INVOKABLE void cmdInfo_Click();
  Q_INVOKABLE void cmdRefresh_Click();
  Q_INVOKABLE void cmdSaveTemp_Click();
  Q_INVOKABLE void cmdLoadTemp_Click();
  Q_INVOKABLE void cmdSave_Click();
  Q_INVOKABLE void cmdPrint_Click();
  Q_INVOKABLE void cmdDelete_Click();
  Q_INVOKABLE void ChkPictIm_Click();

  // The window choice and the "Fullscreen" box that show a picture the viewer's way.
  struct ShowOptions {
    bool optDefWin = true;
    bool optNewWin = false;
    bool optFS = false;
    bool chkAutoSizeFs = false;
  };
  // The viewer's boxes as they stand while it is loaded (a tick counts at once), else as
  // they were stored when it last closed.
  static bool autoCopyTicked();
  static ShowOptions showOptions();

  // The path of the temporary clipboard file "tmpclpb08.tmp" in the program folder.
  static QString tempFilePath();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void saveOptions();
  void restoreFocus();
  void clipboardChanged();
  // Runs a change of the clipboard that the viewer makes itself and refreshes for itself.
  template <typename Change>
  void ownChange(Change&& change);

  QLabel* lblTitle_;
  QWidget* picFocus_;
  QWidget* picBorder_;
  PictureBoxControl* picMain_;
  ImageControl* imMain_;
  QGroupBox* frameClipboard_;
  QCheckBox* chkAutoCopy_;
  QRadioButton* optDefWin_;
  QRadioButton* optNewWin_;
  QRadioButton* optFS_;
  QCheckBox* chkPictIm_;
  QCheckBox* chkAutoSizeFs_;
  QToolButton* cmdDelete_;
  QToolButton* cmdRefresh_;
  QToolButton* cmdShow_;
  QToolButton* cmdSaveTemp_;
  QToolButton* cmdLoadTemp_;
  QToolButton* cmdSave_;
  QToolButton* cmdPrint_;
  QToolButton* cmdInfo_;
  PictureBoxControl* picInfo_;
  PictureBoxControl* picUndo_;
  PictureBoxControl* picRedo_;
  QTimer* followClipboard_;

  long lngDragX_ = 0;
  long lngDragY_ = 0;
  bool bitDragging_ = false;
  int ownChanges_ = 0;
  bool optionsSaved_ = false;
};

// Registers the clipboard viewer "frmClipboard" with the form registry.
void registerClipboardViewer();

// The clipboard viewer's Delete as the exit and View > Refresh run it: the viewer's own when
// it is loaded, else the same two questions without a viewer to refresh.
void subClipboardViewerDelete();
