#pragma once

#include <QDialog>
#include <QLabel>

class QLineEdit;
class QPushButton;

// "Choose Hue": a bar running once around the colour circle; a click picks the hue under
// the pointer. OK leaves it in sngColoriseHue with bitColoriseOK (GraficState.h).
class frmColorise : public QDialog {
  Q_OBJECT
 public:
  explicit frmColorise(QWidget* parent = nullptr);
  ~frmColorise() override;

  // The hue of bar column c (screen pixels from the left): (c - 40) / 40. Columns past the
  // last stripe (240) take its hue, so a pick never leaves -1 .. 5.
  static float fctHueOfColumn(int column);

  // A pick at (x, y) in pixels inside the bar.
  void pickAt(int x, int y);
  void subApplyHexValue();
  void cmdOK_Click();
  void cmdCancel_Click();

  QWidget* picHue() const { return picHue_; }
  QWidget* picSelected() const { return picSelected_; }
  QLineEdit* txtHexVal() const { return txtHexVal_; }
  QPushButton* cmdOK() const { return cmdOK_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showColour(int red, int green, int blue);

  QLabel* picHue_;
  QWidget* picSelected_;
  QLineEdit* txtHexVal_;
  QPushButton* cmdOK_;
};

// Shows a fresh colorise dialog modally over the window that is modal at the moment (the
// batch effects window asks for its hue while it is itself modal); its answer is left in the
// dialog variables.
void subShowColoriseDialog();
