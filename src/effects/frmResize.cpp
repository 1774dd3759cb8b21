/*
 * Builds and runs the Resize Picture dialog. The user sets a new size either in pixels or in
 * percent of the current picture, and the other boxes follow through fctRecalcSizes after each key
 * release or focus loss. Apply writes the pixel size and the quality choice into the shared resize
 * globals and sets bitResizeOK. The current size comes from lngResizeOldWidth and
 * lngResizeOldHeight, so those must be set before the dialog is built. The constructor marks the
 * form active and sets the app status, and the destructor undoes both.
 */
#include "effects/frmResize.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "browser/FilePicker.h"
#include "core/AppStatus.h"
#include "core/FormCalls.h"
#include "core/OfficeBorder.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "effects/GraficState.h"
#include "effects/ResizeSizes.h"
#include "pictures/ImageControl.h"

namespace {

// Passes each design-unit coordinate through designPixels, so the whole fixed layout below scales
// the same way.
QRect twips(int left, int top, int width, int height) {
  return {designPixels(left), designPixels(top), designPixels(width), designPixels(height)};
}

QLabel* label(QWidget* parent, const QString& text, QRect where) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(where);
  return l;
}

}  // namespace

// Lays out two frames: the first holds the pixel boxes (txtSize_ 0 and 1), the second the percent
// boxes (2 and 3). Only the frame of the checked mode is enabled. The radio buttons are children
// of the dialog, not of the frames, so both stay clickable while their frame is disabled.
frmResize::frmResize(const QImage& preview, QWidget* parent) : QDialog(parent), preview_(preview) {
  setObjectName(QStringLiteral("frmResize"));
  setWindowTitle(QStringLiteral("Resize Picture"));
  subSetFixedDialogFrame(this);
  setFixedSize(designPixels(5925), designPixels(4365));
  if (parent) setWindowIcon(parent->windowIcon());

  for (int mode = 0; mode < 2; ++mode) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraPixelPixel_%1").arg(mode));
    frame->setGeometry(twips(120, mode == 0 ? 120 : 1320, 2775, 1095));
    optAction_[std::size_t(mode)] =
        new QRadioButton(mode == 0 ? QStringLiteral("Pixel") : QStringLiteral("Percent"), this);
    optAction_[std::size_t(mode)]->setGeometry(twips(240, mode == 0 ? 120 : 1320, mode == 0 ? 625 : 975, 255));
    const QString unit = mode == 0 ? QStringLiteral("Pixel") : QStringLiteral("%");
    for (int row = 0; row < 2; ++row) {
      const int index = mode * 2 + row;
      // modeLabels_ keeps three slots per mode: the width label at mode*3 and the height label at
      // mode*3+1. The third slot is set to null after the row loop.
      modeLabels_[std::size_t(mode * 3 + row)] =
          label(frame, row == 0 ? QStringLiteral("New Width:") : QStringLiteral("New Height:"),
                twips(120, 285 + 360 * row, 1000, 255));
      auto* box = new QLineEdit(QStringLiteral("0"), frame);
      box->setObjectName(QStringLiteral("txtSize_%1").arg(index));
      box->setGeometry(twips(1200, 240 + 360 * row, 855, 285));
      box->setAlignment(Qt::AlignCenter);
      // Pixel boxes take up to ten characters and percent boxes five.
      box->setMaxLength(mode == 0 ? 10 : 5);
      // The filter blocks non-digit keys and starts the recalculation; see eventFilter.
      box->installEventFilter(this);
      txtSize_[std::size_t(index)] = box;
      label(frame, unit, twips(2160, 280 + 360 * row, 500, 255));
    }
    modeLabels_[std::size_t(mode * 3 + 2)] = nullptr;
    frame->setEnabled(mode == 0);
  }
  optAction_[0]->setChecked(true);
  // Only the first button is connected. Checking either button toggles the first, because the two
  // are exclusive, so the handler runs once per switch.
  connect(optAction_[0], &QRadioButton::toggled, this, [this] { optAction_Click(); });

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  options->setGeometry(twips(120, 2520, 2775, 1095));
  chkAspect_ = new QCheckBox(QStringLiteral("Maintain Aspect Ratio"), options);
  chkAspect_->setGeometry(twips(120, 360, 2500, 255));
  chkAspect_->setChecked(true);
  chkAspect_->setToolTip(QStringLiteral("Keep aspect ratio for picture"));
  // Clicking the checkbox takes focus from the size boxes, so focus goes back to the first box of
  // the active mode.
  connect(chkAspect_, &QCheckBox::clicked, this, [this] { focusFirstActiveBox(); });
  chkSmooth_ = new QCheckBox(QStringLiteral("Good Quality (slower)"), options);
  chkSmooth_->setGeometry(twips(120, 720, 2500, 255));
  chkSmooth_->setChecked(true);
  chkSmooth_->setToolTip(QStringLiteral("Resize picture in good quality (takes more time)"));

  auto* size = new QGroupBox(QStringLiteral("Size"), this);
  size->setGeometry(twips(3000, 120, 2775, 3495));
  label(size, QStringLiteral("Current Width:"), twips(120, 400, 1200, 195));
  label(size, QStringLiteral("Current Height:"), twips(120, 720, 1200, 195));
  lblOldWidth_ = label(size, QStringLiteral("0 Pixel"), twips(1320, 405, 1305, 195));
  lblOldHeight_ = label(size, QStringLiteral("0 Pixel"), twips(1320, 720, 1305, 195));
  lblOldWidth_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblOldHeight_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  imgPreview_ = label(size, QString(), twips(120, 1080, 2535, 2295));
  imgPreview_->setFrameStyle(QFrame::Box | QFrame::Plain);
  imgPreview_->setAlignment(Qt::AlignCenter);
  imgPreview_->installEventFilter(this);
  // The preview is scaled to fit 2 pixels inside the label, leaving room for its box frame, and
  // keeps its proportions. A null image leaves the label empty.
  if (!preview.isNull())
    imgPreview_->setPixmap(QPixmap::fromImage(
        preview.scaled(imgPreview_->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));

  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setGeometry(twips(120, 3840, 1335, 375));
  auto* reset = new QPushButton(QStringLiteral("&Reset"), this);
  reset->setGeometry(twips(2280, 3840, 1335, 375));
  auto* apply = new QPushButton(QStringLiteral("&Apply"), this);
  apply->setGeometry(twips(4440, 3840, 1335, 375));
  apply->setToolTip(QStringLiteral("Resize picture"));
  apply->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &frmResize::cmdCancel_Click);
  connect(reset, &QPushButton::clicked, this, &frmResize::cmdReset_Click);
  connect(apply, &QPushButton::clicked, this, &frmResize::cmdApply_Click);

  setTabOrder(txtSize_[0], txtSize_[1]);
  setTabOrder(txtSize_[1], optAction_[0]);
  setTabOrder(optAction_[0], optAction_[1]);
  setTabOrder(optAction_[1], txtSize_[2]);
  setTabOrder(txtSize_[2], txtSize_[3]);
  setTabOrder(txtSize_[3], chkAspect_);
  setTabOrder(chkAspect_, chkSmooth_);
  setTabOrder(chkSmooth_, apply);
  setTabOrder(apply, reset);
  setTabOrder(reset, cancel);

  // Load.
  strActiveForm = QStringLiteral("frmResize");
  subSetAppStatus(true, QStringLiteral("Resize Picture"));
  // fctResetSizes gives the starting text for all four boxes, pixel pair first and percent pair
  // second, from the current size.
  const ResizeBoxes start = fctResetSizes(lngResizeOldWidth, lngResizeOldHeight);
  for (int i = 0; i < 4; ++i) txtSize_[std::size_t(i)]->setText(start[std::size_t(i)]);
  lblOldWidth_->setText(QString::number(lngResizeOldWidth) + QStringLiteral(" Pixel"));
  lblOldHeight_->setText(QString::number(lngResizeOldHeight) + QStringLiteral(" Pixel"));
  for (QWidget* w : {static_cast<QWidget*>(apply), static_cast<QWidget*>(reset), static_cast<QWidget*>(cancel),
                     static_cast<QWidget*>(txtSize_[0]), static_cast<QWidget*>(txtSize_[1]),
                     static_cast<QWidget*>(txtSize_[2]), static_cast<QWidget*>(txtSize_[3])})
    subApplyOfficeBorder(w);
  // Pixel mode starts checked, so its width box gets the focus.
  txtSize_[0]->setFocus();
}

frmResize::~frmResize() {
  strActiveForm = QStringLiteral("MDIFormMain");
  subSetAppStatus(false, QString());
}

void frmResize::optAction_Click() {
  const bool pixel = optAction_[0]->isChecked();
  // parentWidget is the frame of each pair, so a whole mode is switched on or off at once.
  txtSize_[0]->parentWidget()->setEnabled(pixel);
  txtSize_[2]->parentWidget()->setEnabled(!pixel);
  focusFirstActiveBox();
}

void frmResize::focusFirstActiveBox() { txtSize_[optAction_[0]->isChecked() ? 0 : 2]->setFocus(); }

// Reads all four boxes and lets fctRecalcSizes update the others from the box at pintIndex,
// keeping the aspect ratio when that box is checked. It writes back only the boxes whose text
// changed, so setText does not move the caret in the box being typed in. A true result means the
// 500 percent cap was hit.
void frmResize::subRecalcSizes(int pintIndex) {
  ResizeBoxes boxes;
  for (int i = 0; i < 4; ++i) boxes[std::size_t(i)] = txtSize_[std::size_t(i)]->text();
  const bool limited = fctRecalcSizes(boxes, pintIndex, lngResizeOldWidth, lngResizeOldHeight, chkAspect_->isChecked());
  for (int i = 0; i < 4; ++i)
    if (txtSize_[std::size_t(i)]->text() != boxes[std::size_t(i)])
      txtSize_[std::size_t(i)]->setText(boxes[std::size_t(i)]);
  if (limited)
    msgBox(QStringLiteral("You cannot resize the picture more than 500%"), PromptButtons::Ok, PromptIcon::Information);
}

void frmResize::resetAndSayTheLimit() {
  cmdReset_Click();
  msgBox(QStringLiteral("You cannot resize the picture more than 500%"), PromptButtons::Ok, PromptIcon::Information);
}

void frmResize::cmdReset_Click() {
  const ResizeBoxes start = fctResetSizes(lngResizeOldWidth, lngResizeOldHeight);
  for (int i = 0; i < 4; ++i) txtSize_[std::size_t(i)]->setText(start[std::size_t(i)]);
  focusFirstActiveBox();
}

// Only pixel boxes 0 and 1 are checked and used; in percent mode they hold the values derived from
// the percent boxes. An invalid box switches back to pixel mode, so the box that gets focus is
// enabled.
void frmResize::cmdApply_Click() {
  for (int i = 0; i < 2; ++i) {
    if (fctIsValidSize(txtSize_[std::size_t(i)]->text())) continue;
    msgBox(i == 0 ? QStringLiteral("Please enter a valid size for the width!")
                  : QStringLiteral("Please enter a valid size for the height!"),
           PromptButtons::Ok, PromptIcon::Information);
    optAction_[0]->setChecked(true);
    txtSize_[std::size_t(i)]->setFocus();
    return;
  }
  const std::int32_t width = *fctSizeValue(txtSize_[0]->text());
  const std::int32_t height = *fctSizeValue(txtSize_[1]->text());
  // A size typed or pasted past the editing check still may not exceed 500 percent.
  if (std::int64_t(width) * 100 > std::int64_t(lngResizeOldWidth) * 500 ||
      std::int64_t(height) * 100 > std::int64_t(lngResizeOldHeight) * 500) {
    resetAndSayTheLimit();
    return;
  }
  // The results go into shared globals that the caller reads after the dialog closes; bitResizeOK
  // tells it to apply them.
  lngResizeNewWidth = width;
  lngResizeNewHeight = height;
  bitResizeOK = true;
  bitResizeGoodQuality = chkSmooth_->isChecked();
  accept();
}

void frmResize::cmdCancel_Click() {
  // Clearing the flag tells the caller to leave the picture unchanged.
  bitResizeOK = false;
  reject();
}

// Shows the whole picture, not the scaled preview, through a temporary ImageControl that lives
// only for this call.
void frmResize::imgPreview_DblClick() {
  if (preview_.isNull()) return;
  ImageControl whole;
  whole.setPicture(Picture(preview_));
  subShowPreviewFullscreen(this, &whole);
}

// Handles double clicks on the preview and the key and focus events of the four size boxes;
// everything else falls through to QDialog.
bool frmResize::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgPreview_ && event->type() == QEvent::MouseButtonDblClick) {
    imgPreview_DblClick();
    return true;
  }
  for (int i = 0; i < 4; ++i) {
    if (watched != txtSize_[std::size_t(i)]) continue;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      const bool character = !text.isEmpty() && text.at(0).isPrint();
      // Printable non-digit keys are swallowed, so letters, signs and dots never reach the box.
      // Control keys such as Backspace and the arrows pass through, and pasted text is not
      // filtered here.
      if (character && !text.at(0).isDigit()) return true;
    } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut) {
      // Every key release or focus loss recomputes from box i, so the other boxes follow while the
      // user types.
      subRecalcSizes(i);
    } else if (event->type() == QEvent::FocusIn) {
      // Selecting the existing text lets a new number replace it on the first keystroke.
      if (!txtSize_[std::size_t(i)]->text().isEmpty()) subSelectAllText(txtSize_[std::size_t(i)]);
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Opens the dialog through showFreshDialog with a factory that builds a new frmResize for the
// owner. The preview is captured by reference, so it must stay alive for the call.
void subShowResizeDialog(const QImage& preview) {
  showFreshDialog(QStringLiteral("frmResize"), [&](QWidget* owner) { return new frmResize(preview, owner); });
}
