/*
 * Builds the modal hue chooser. The constructor lays out the controls, paints a bar in which each
 * pixel column holds a fully saturated colour of hue (column - 40) / 40, and resets the shared
 * results bitColoriseOK and sngColoriseHue. A click, or a drag with the left button held, on the
 * bar goes through eventFilter to pickAt. pickAt stores that column's hue, writes the colour as
 * hex and shows it. OK sets bitColoriseOK and accepts. Cancel clears both results and rejects.
 */
#include "effects/frmColorise.h"

#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "core/AppStatus.h"
#include "core/FormCalls.h"
#include "core/SharedState.h"
#include "core/WindowHelpers.h"
#include "core/Twips.h"
#include "effects/ColourHelpers.h"
#include "effects/GraficState.h"

namespace {

constexpr int kLastStripe = 240;  // hues -40/40 .. 200/40

QRect twips(int left, int top, int width, int height) {
  return {designPixels(left), designPixels(top), designPixels(width), designPixels(height)};
}

// While the batch effects window is the active form, this dialog leaves the status line alone,
// both on opening and on destruction.
bool batchOwnsTheWork() { return strActiveForm == QLatin1String("frmFileEffect"); }

}  // namespace

// Column 100 gives (100 - 40) / 40 = 1.5; column 300 is clamped to 240 and gives 5.
float frmColorise::fctHueOfColumn(int column) { return float(std::clamp(column, 0, kLastStripe) - 40) / 40.0f; }

frmColorise::frmColorise(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmColorise"));
  setWindowTitle(QStringLiteral("Choose Hue"));
  subSetFixedDialogFrame(this);
  setFixedSize(designPixels(3900), designPixels(1995));
  if (parent) setWindowIcon(parent->windowIcon());

  auto* info = new QLabel(QStringLiteral("Click on the saturated hue box below to choose the colour:"), this);
  info->setGeometry(twips(120, 60, 3675, 435));
  info->setWordWrap(true);
  picHue_ = new QLabel(this);
  picHue_->setObjectName(QStringLiteral("picHue"));
  // One pixel column a hue: the strip keeps its width in plain pixels.
  picHue_->setGeometry(designPixels(120), designPixels(540), twipsToPixels(3660), designPixels(315));
  picHue_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picHue_->installEventFilter(this);
  picHue_->setMouseTracking(false);
  (new QLabel(QStringLiteral("Selected:"), this))->setGeometry(twips(120, 1000, 700, 255));
  // Framed, so the empty swatch is seen before a colour is picked.
  auto* swatch = new QFrame(this);
  swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  picSelected_ = swatch;
  picSelected_->setObjectName(QStringLiteral("picSelected"));
  picSelected_->setGeometry(twips(900, 960, 1035, 315));
  picSelected_->setAutoFillBackground(true);
  (new QLabel(QStringLiteral("Hex:"), this))->setGeometry(twips(2280, 1005, 450, 255));
  txtHexVal_ = new QLineEdit(this);
  txtHexVal_->setGeometry(twips(2760, 960, 1035, 315));
  txtHexVal_->setMaxLength(6);
  txtHexVal_->setReadOnly(true);
  txtHexVal_->setToolTip(QStringLiteral("Enter value for color in hexmode"));
  txtHexVal_->installEventFilter(this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setGeometry(twips(120, 1500, 1335, 375));
  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setGeometry(twips(2400, 1500, 1335, 375));
  cmdOK_->setToolTip(QStringLiteral("Apply selected color to the picture"));
  cmdOK_->setDefault(true);
  cmdOK_->setEnabled(false);
  connect(cancel, &QPushButton::clicked, this, &frmColorise::cmdCancel_Click);
  connect(cmdOK_, &QPushButton::clicked, this, &frmColorise::cmdOK_Click);

  // Load.
  if (!batchOwnsTheWork()) subSetAppStatus(true, QStringLiteral("Choose Hue"));
  // The image has the label's size, so columns past the last stripe keep the window background,
  // and a label narrower than 241 pixels stops the loop at its width.
  QImage bar(picHue_->size(), QImage::Format_RGB32);
  bar.fill(picHue_->palette().color(QPalette::Window));
  for (int column = 0; column <= kLastStripe && column < bar.width(); ++column) {
    std::int32_t r = 0, g = 0, b = 0;
    subHSLToRGB(float(column - 40) / 40.0f, 1.0f, 0.5f, r, g, b);
    for (int y = 0; y < bar.height(); ++y) bar.setPixel(column, y, qRgb(r, g, b));
  }
  picHue_->setPixmap(QPixmap::fromImage(bar));
  // bitColoriseOK stays false unless OK is pressed, so closing the dialog any other way reports no
  // confirmed choice.
  bitColoriseOK = false;
  sngColoriseHue = 0.0f;
}

frmColorise::~frmColorise() {
  if (!batchOwnsTheWork()) subSetAppStatus(false, QString());
}

void frmColorise::showColour(int red, int green, int blue) {
  QPalette palette = picSelected_->palette();
  palette.setColor(QPalette::Window, QColor(red, green, blue));
  picSelected_->setPalette(palette);
  // OK becomes usable only after a first colour is shown, so the initial hue of 0 cannot be
  // confirmed without a pick.
  cmdOK_->setEnabled(true);
}

void frmColorise::pickAt(int x, int y) {
  // Points on the bar's edges are ignored (x or y of 0, or at the width or height), so column 0
  // can never be picked.
  if (x <= 0 || y <= 0 || x >= picHue_->width() || y >= picHue_->height()) return;
  sngColoriseHue = fctHueOfColumn(x);
  std::int32_t r = 0, g = 0, b = 0;
  subHSLToRGB(sngColoriseHue, 1.0f, 0.5f, r, g, b);
  // Each channel becomes two upper-case hex digits; a channel value of 10, for example, is written
  // as "0A".
  txtHexVal_->setText(QStringLiteral("%1%2%3")
                          .arg(r, 2, 16, QLatin1Char('0'))
                          .arg(g, 2, 16, QLatin1Char('0'))
                          .arg(b, 2, 16, QLatin1Char('0'))
                          .toUpper());
  showColour(r, g, b);
}

void frmColorise::subApplyHexValue() {
  static const QRegularExpression sixHexDigits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
  const QString text = txtHexVal_->text();
  // Only text of exactly six hex digits is taken; any other text is ignored without a message.
  if (!sixHexDigits.match(text).hasMatch()) return;
  txtHexVal_->setText(text.toUpper());
  std::int32_t r = 0, g = 0, b = 0;
  fctHexToRGB(text, r, g, b);
  float hue = 0, saturation = 0, lightness = 0;
  // Only the hue of the entered colour is kept; its saturation and lightness are dropped.
  subRGBToHSL(r, g, b, hue, saturation, lightness);
  sngColoriseHue = hue;
  showColour(r, g, b);
}

void frmColorise::cmdOK_Click() {
  bitColoriseOK = true;
  accept();
}

void frmColorise::cmdCancel_Click() {
  // Cancel also resets the hue, so a pick made before cancelling is not left behind for the
  // caller.
  sngColoriseHue = 0.0f;
  bitColoriseOK = false;
  reject();
}

bool frmColorise::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picHue_) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      pickAt(int(mouse->position().x()), int(mouse->position().y()));
    } else if (event->type() == QEvent::MouseMove) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Mouse tracking is off, so moves arrive only while a button is held; only the left button
      // counts.
      if (mouse->buttons() & Qt::LeftButton) pickAt(int(mouse->position().x()), int(mouse->position().y()));
    }
  } else if (watched == txtHexVal_) {
    if (event->type() == QEvent::MouseButtonPress) {
      subApplyHexValue();
    } else if (event->type() == QEvent::KeyPress) {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      const QChar c = text.isEmpty() ? QChar() : text.at(0);
      const bool accepted =
          c.isDigit() || c == QLatin1Char('\b') || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'));
      if (accepted) subApplyHexValue();
      // Every key that has text is swallowed here except Enter and Escape. Enter therefore still
      // reaches the default OK button, and Escape still reaches the dialog's reject.
      if (!text.isEmpty() && c != QLatin1Char('\r') && c != QLatin1Char('\x1b')) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void subShowColoriseDialog() {
  showFreshDialog(QStringLiteral("frmColorise"), [](QWidget* owner) { return new frmColorise(owner); });
}
