/*
 * Builds the common frame of a setup dialog from design measures in twips turned into pixels: a
 * fixed-size, modal white tool window with a logo label, two welcome labels laid over it, and
 * Cancel and OK buttons. The subclass gives the object name, the height and the buttons' top.
 * Nothing is connected here; the accessors hand the labels and buttons to the code that fills and
 * wires them.
 */
#include "setup/SetupDialog.h"

#include <QLabel>
#include <QPushButton>

#include "core/AppInfo.h"
#include "core/ButtonPictures.h"
#include "core/OfficeBorder.h"
#include "core/Twips.h"

namespace {

int px(double twips) { return designPixels(twips); }

// Italic follows bold, so the first line is bold italic 12 pt and the second plain 13.5 pt. The
// translucent background lets the logo show through, since both lines sit inside the logo's area.
QLabel* welcomeLine(QWidget* parent, const char* name, int leftTwips, int topTwips, double points, bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  QFont font = label->font();
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(bold);
  label->setFont(font);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->move(px(leftTwips), px(topTwips));
  return label;
}

}  // namespace

SetupDialog::SetupDialog(QWidget* owner, const QString& objectName, int heightTwips, int buttonTopTwips)
    : QDialog(owner) {
  setObjectName(objectName);
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);
  // Closing destroys the dialog, so no pointer to it may be used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  setFixedSize(px(3900), px(heightTwips));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  setWindowTitle(AppInfo::kTitle);

  imgLogo_ = new QLabel(this);
  imgLogo_->setObjectName(QStringLiteral("imgLogo"));
  imgLogo_->setGeometry(px(120), px(120), px(3660), px(2100));
  imgLogo_->setAlignment(Qt::AlignCenter);
  // The picture is scaled to the label's size, which is why the geometry has to be set first.
  imgLogo_->setPixmap(
      ButtonPictures::splashPicture().scaled(imgLogo_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

  // The first line gets no text or size here; frmOptions sets its text and calls adjustSize.
  lblWelcome1_ = welcomeLine(this, "lblWelcome1", 360, 1560, 12, true);
  lblWelcome2_ = welcomeLine(this, "lblWelcome2", 600, 1800, 13.5, false);
  lblWelcome2_->setText(AppInfo::kTitle);
  lblWelcome2_->adjustSize();

  cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel_->setToolTip(QStringLiteral("Cancel"));
  cmdCancel_->setGeometry(px(120), px(buttonTopTwips), px(1335), px(375));
  cmdOk_ = new QPushButton(QStringLiteral("&Ok"), this);
  cmdOk_->setObjectName(QStringLiteral("cmdOk"));
  cmdOk_->setGeometry(px(2440), px(buttonTopTwips), px(1335), px(375));
  subApplyOfficeBorder(cmdOk_);
  subApplyOfficeBorder(cmdCancel_);
}
