/*
 * Wraps one QSystemTrayIcon that is created on the first successful add and afterwards only shown
 * or hidden. The busy flag and tip are kept here, so setState may come before add or without a
 * notification area, and add applies the latest state.
 */
#include "mainwindow/TrayIcon.h"

#include <QIcon>
#include <QSystemTrayIcon>

#include "core/AppInfo.h"
#include "core/ButtonPictures.h"
#include "platform/PlatformServices.h"

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), tip_(AppInfo::captionText()) {}

void TrayIcon::add() {
  // Without a notification area icon_ stays null, and setState then only stores the state.
  if (!platform().session->trayAvailable()) return;
  if (!icon_) {
    icon_ = new QSystemTrayIcon(this);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::DoubleClick) emit doubleClicked();
      if (reason == QSystemTrayIcon::Context) emit contextRequested();
    });
  }
  apply();
  icon_->show();
}

void TrayIcon::remove() {
  if (icon_) icon_->hide();
}

void TrayIcon::setState(bool busy, const QString& tip) {
  busy_ = busy;
  tip_ = tip;
  if (icon_) apply();
}

bool TrayIcon::isShown() const { return icon_ && icon_->isVisible(); }

void TrayIcon::apply() {
  icon_->setIcon(busy_ ? ButtonPictures::busyTrayIcon() : ButtonPictures::readyTrayIcon());
  icon_->setToolTip(tip_);
}
