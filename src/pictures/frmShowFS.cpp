#include "pictures/frmShowFS.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "core/AppError.h"
#include "core/Twips.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "platform/PlatformServices.h"

frmShowFS::frmShowFS(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      imgShow_(new ImageControl(this)),
      picContainer_(new QWidget(this)),
      fraTop_(new QWidget(this)),
      chkAutosize_(new QCheckBox(QStringLiteral("Autosize"), fraTop_)),
      cmdPrev_(new QPushButton(QStringLiteral("<"), fraTop_)),
      cmdNext_(new QPushButton(QStringLiteral(">"), fraTop_)),
      lblFileName_(new QLabel(fraTop_)),
      tmrMouseCursor_(new QTimer(this)) {
  setObjectName(QStringLiteral("frmShowFS"));
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);
  setPalette(black);
  setAutoFillBackground(true);
  picContainer_->hide();
  fraTop_->hide();
  auto* bar = new QHBoxLayout(fraTop_);
  bar->addWidget(cmdPrev_);
  bar->addWidget(cmdNext_);
  bar->addWidget(chkAutosize_);
  bar->addWidget(lblFileName_, 1);
  chkAutosize_->setChecked(true);
  imgShow_->installEventFilter(this);
  resize(platform().screen->screenSize());
}

void frmShowFS::chkAutosize_Click() {
  if (!imgShow_->hasPicture()) return;
  const QSize screen = platform().screen->screenSize();
  if (chkAutosize_->isChecked()) {
    qint16 width = static_cast<qint16>(qMin(32767.0, pixelsToTwips(screen.width())));
    qint16 height = static_cast<qint16>(qMin(32767.0, pixelsToTwips(screen.height())));
    ErrorScope scope;
    scope.run([&] { subLoadImageFit(imgShow_, width, height, true, QStringLiteral("self"), nullptr, QString()); });
  } else {
    imgShow_->setStretch(false);
  }
  imgShow_->moveTwips((pixelsToTwips(screen.width()) - imgShow_->widthTwips()) / 2,
                      (pixelsToTwips(screen.height()) - imgShow_->heightTwips()) / 2);
}

void frmShowFS::showModalOver(QWidget* owner) {
  if (owner && owner != parentWidget()) setParent(owner, windowFlags());
  setWindowModality(Qt::ApplicationModal);
  resize(platform().screen->screenSize());
  setWindowState(windowState() | Qt::WindowFullScreen);
  exec();
}

void frmShowFS::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (!bitShowTile || !imgShow_->hasPicture()) return;
  // One tiled fill: the picture repeats from the top-left corner, cut at the edges.
  const QImage& tile = imgShow_->picture().image();
  QPainter painter(this);
  painter.fillRect(rect(), QBrush(tile));
}

void frmShowFS::keyPressEvent(QKeyEvent* event) {
  event->accept();
  close();
}

void frmShowFS::mousePressEvent(QMouseEvent* event) { close(); }

bool frmShowFS::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgShow_ && event->type() == QEvent::MouseButtonPress) {
    close();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
