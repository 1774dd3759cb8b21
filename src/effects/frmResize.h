#pragma once

#include <QDialog>
#include <QImage>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Resize Picture": the new size in pixels or percent of the current one, the aspect lock
// and the method. Reads lngResizeOldWidth/Height at load; Apply writes the new size,
// bitResizeOK and bitResizeGoodQuality (GraficState.h).
class frmResize : public QDialog {
  Q_OBJECT
 public:
  explicit frmResize(const QImage& preview, QWidget* parent = nullptr);
  ~frmResize() override;

  QLineEdit* txtSize(int index) const { return txtSize_[std::size_t(index)]; }
  QRadioButton* optAction(int index) const { return optAction_[std::size_t(index)]; }
  QCheckBox* chkAspect() const { return chkAspect_; }
  QCheckBox* chkSmooth() const { return chkSmooth_; }
  QLabel* lblOldWidth() const { return lblOldWidth_; }
  QLabel* lblOldHeight() const { return lblOldHeight_; }
  // The picture the dialog was opened for.
  const QImage& preview() const { return preview_; }

  void cmdApply_Click();
  void cmdCancel_Click();
  void cmdReset_Click();
  void subRecalcSizes(int pintIndex);
  // Shows the whole picture of the preview fullscreen; an empty preview does nothing.
  void imgPreview_DblClick();
  QLabel* imgPreview() const { return imgPreview_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void optAction_Click();
  void focusFirstActiveBox();
  void resetAndSayTheLimit();

  std::array<QLineEdit*, 4> txtSize_{};
  std::array<QRadioButton*, 2> optAction_{};
  std::array<QLabel*, 6> modeLabels_{};  // pixel: new width, new height, two units; percent the same
  QCheckBox* chkAspect_ = nullptr;
  QCheckBox* chkSmooth_ = nullptr;
  QLabel* lblOldWidth_ = nullptr;
  QLabel* lblOldHeight_ = nullptr;
  QLabel* imgPreview_ = nullptr;
  // The picture behind the preview, whole, for the fullscreen show.
  QImage preview_;
};

// Shows a fresh resize dialog modally with `preview` as its picture; its answer is left in
// the dialog variables.
void subShowResizeDialog(const QImage& preview);
