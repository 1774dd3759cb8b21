#include "mainwindow/MDIFormMain.h"

#include <QMdiArea>
#include <QMenuBar>

#include "core/AppInfo.h"

MDIFormMain::MDIFormMain(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("MDIFormMain"));
  setWindowTitle(AppInfo::captionText());
  setCentralWidget(mdiArea_);
  menuBar();  // the menus are added as the subsystems come into being
  resize(1024, 720);
}
