#pragma once

#include <QDateTime>

#include "core/UnloadingDialog.h"

class ImageControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Print Picture": prints one picture at its natural size on one page, below a header line
// with the program's title and the time, on the printer chosen from the installed ones.
class frmPrint : public UnloadingDialog {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "Print Picture";

  explicit frmPrint(QWidget* owner = nullptr);
  ~frmPrint() override;

  // Builds the quarter-size preview of imgPrint's picture and chooses the orientation.
  void subSetImgPreview();
  // Whether the system's default-printer entry begins with the name.
  static bool fctCheckDefaultPrinter(const QString& strPrinterName);

  ImageControl* imgPrint() const { return imgPrint_; }
  ImageControl* imgPrintPreview() const { return imgPrintPreview_; }
  QComboBox* cboPrinter() const { return cboPrinter_; }
  QComboBox* cboQuality() const { return cboQuality_; }
  QLabel* lblPrintQuality() const { return lblPrintQuality_; }
  QRadioButton* optOrientation(int index) const { return index == 0 ? optPortrait_ : optLandscape_; }
  QLineEdit* txtCopies() const { return txtCopies_; }
  QLabel* lblInfo() const { return lblInfo_; }
  QPushButton* cmdClose() const { return cmdClose_; }
  QPushButton* cmdPrint() const { return cmdPrint_; }

  void cboPrinter_Click();
  void optOrientation_Click(int index);
  void udnCopies_UpClick();
  void udnCopies_DownClick();
  void imgPrint_DblClick();
  void cmdPrint_Click();
  void cmdClose_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void Form_Unload() override;
  void cboQuality_Change();
  void printDocument();

  ImageControl* imgPrint_ = nullptr;
  QLabel* picPreview_ = nullptr;
  ImageControl* imgPrintPreview_ = nullptr;
  QComboBox* cboPrinter_ = nullptr;
  QComboBox* cboQuality_ = nullptr;
  QLabel* lblPrintQuality_ = nullptr;
  QRadioButton* optPortrait_ = nullptr;
  QRadioButton* optLandscape_ = nullptr;
  QLineEdit* txtCopies_ = nullptr;
  int udnCopies_ = 1;
  QLabel* lblInfo_ = nullptr;
  QLabel* imgInfo_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
};

// The header line of a print: nine blanks, the title and version, a tab and the time in
// brackets, the month named in the user's language.
QString fctPrintHeaderLine(const QDateTime& when);

// The views' Print command: opens the dialog, modal to the main window, for the picture.
void subOpenPrintDialog(const QImage& picture);
