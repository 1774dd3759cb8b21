/*
 * Builds the borderless splash window with fixed twip geometry converted to pixels through px.
 * Each status line is recorded in history_ as it is set.
 */
#include "mainwindow/frmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "core/ButtonPictures.h"
#include "core/FormRegistry.h"
#include "mainwindow/StatusTexts.h"
#include "mainwindow/WindowLayout.h"

namespace {
int px(double twips) { return WindowLayout::twipsToPixels(twips); }
}  // namespace

frmSplash::frmSplash(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint),
      ImMain(new QLabel(this)),
      lblLoadStatus(new QLabel(QStringLiteral("Loading..."), this)),
      lblVersion(new QLabel(this)) {
  setObjectName(QStringLiteral("frmSplash"));
  // 7395 by 4320 twips is 493 by 288 pixels at 15 twips a pixel; the picture leaves a 45-twip
  // margin.
  setFixedSize(px(7395), px(4320));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  setPalette(white);
  setCursor(Qt::WaitCursor);

  ImMain->setObjectName(QStringLiteral("ImMain"));
  ImMain->setGeometry(px(45), px(45), px(7320), px(4250));
  ImMain->setScaledContents(true);
  ImMain->setPixmap(ButtonPictures::splashPicture());

  lblLoadStatus->setObjectName(QStringLiteral("lblLoadStatus"));
  lblLoadStatus->setAlignment(Qt::AlignCenter);
  lblLoadStatus->move(px(3120), px(3000));
  // The label is moved but never given a width, so adjustSize after each text change lets it fit
  // the new text.
  lblLoadStatus->adjustSize();

  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  QFont bold = lblVersion->font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  lblVersion->setFont(bold);
  lblVersion->setText(StatusTexts::splashVersion());
  lblVersion->move(px(240), px(3960));
  lblVersion->adjustSize();

  history_ << lblLoadStatus->text();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centred on the primary screen's geometry; with no screen the window keeps its default
    // position.
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void frmSplash::setStatus(const QString& text) {
  lblLoadStatus->setText(text);
  lblLoadStatus->adjustSize();
  history_ << text;
  // repaint paints at once instead of queueing, so the new line appears before control returns to
  // the event loop; a hidden window just keeps the text.
  if (isVisible()) lblLoadStatus->repaint();
}

QString frmSplash::status() const { return lblLoadStatus->text(); }

void subSetSplashStatus(const QString& text) {
  // Nothing is written when formAs yields no splash window.
  if (auto* splash = formAs<frmSplash>(QStringLiteral("frmSplash"))) splash->setStatus(text);
}
