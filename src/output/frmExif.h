#pragma once

#include <QDialog>

class ErrorScope;
class ImageControl;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The EXIF viewer: a preview, the file's information and the EXIF listing of the picture
// file selected in the browser (strSelFileName, strSelFilePath). All work happens while it
// loads; afterwards it offers the fullscreen preview and closing.
class frmExif : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "EXIF-Data [Exchangeable-Image-File-Format-Standard]";

  // Loads at once for the current selection.
  explicit frmExif(QWidget* owner = nullptr);
  ~frmExif() override;

  QPlainTextEdit* exifText() const { return txtExif_; }
  ImageControl* preview() const { return imgSelected_; }
  // The value label of a row: "lblType", "lblName", ... "lblColor".
  QLabel* valueLabel(const char* name) const;

  void cmdClose_Click();
  void imgSelected_DblClick();

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void subLoadFileInfo(ErrorScope& scope);
  void Form_Unload();

  ImageControl* imgSelected_ = nullptr;
  QPlainTextEdit* txtExif_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  bool unloaded_ = false;
};

// File > "Show EXIF Data...": opens the viewer, modal to the main window, for the one
// existing file selected in the browser.
void subShowExifData();
// Opens a new viewer for the current selection, unloading one still loaded.
void subOpenExifViewer();
