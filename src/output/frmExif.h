#pragma once

#include "core/UnloadingDialog.h"

class ErrorScope;
class ImageControl;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The EXIF viewer: a preview, the file's information and the EXIF listing of one picture
// file (the browser's selection when opened from the menus). All work happens while it
// loads; afterwards it offers the fullscreen preview and closing.
class frmExif : public UnloadingDialog {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "EXIF-Data [Exchangeable-Image-File-Format-Standard]";

  // Loads at once for the file.
  explicit frmExif(const QString& filePath, QWidget* owner = nullptr);
  ~frmExif() override;

  QPlainTextEdit* exifText() const { return txtExif_; }
  ImageControl* preview() const { return imgSelected_; }
  // The value label of a row: "lblType", "lblName", ... "lblColor".
  QLabel* valueLabel(const char* name) const;

  void cmdClose_Click();
  void imgSelected_DblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void subLoadFileInfo(ErrorScope& scope);
  void Form_Unload() override;

  ImageControl* imgSelected_ = nullptr;
  QPlainTextEdit* txtExif_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  QString filePath_;
  QString fileName_;
};

// File > "Show EXIF Data...": opens the viewer, modal to the main window, for the one
// existing file selected in the browser.
void subShowExifData();
// Opens a new viewer for the file, modal to the main window, unloading one still loaded.
void subOpenExifViewer(const QString& filePath);
