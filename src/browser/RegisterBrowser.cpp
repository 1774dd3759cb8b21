#include "browser/BrowserProcedures.h"
#include "browser/BrowserServices.h"
#include "browser/PictureExtensions.h"
#include "browser/frmFiletree.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "mainwindow/AppStatus.h"
#include "mainwindow/FormRegistry.h"
#include "mainwindow/MainServices.h"
#include "mainwindow/SlideshowState.h"
#include "pictures/PictureServices.h"

void registerBrowserForms() {
  FormRegistry::instance().registerFactory(QStringLiteral("frmFiletree"), [] { return new frmFiletree(); });

  const auto refresh = [](const QString& action, const QString& path, bool show) {
    subRefreshFileList(action, path, show);
  };
  CoreHooks::setRefreshFileList(refresh);
  ErrorReporter::setRecoveryStep(RecoveryStep::RefreshBrowser, [] { subRefreshFileList(QStringLiteral("error")); });

  // What the browser asks of the main window.
  BrowserServices::Hooks& browser = BrowserServices::hooks();
  browser.setAppStatus = [](bool busy, const QString& text) { subSetAppStatus(busy, text); };
  browser.showLargeView = [] { MainServices::hooks().showLargeView(); };
  browser.setSlideshowState = [](bool running) { subSetSlideshowState(running); };
}
