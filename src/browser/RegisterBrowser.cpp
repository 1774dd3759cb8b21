#include "browser/BrowserProcedures.h"
#include "browser/BrowserServices.h"
#include "browser/PictureExtensions.h"
#include "browser/frmFavorites.h"
#include "browser/frmFiletree.h"
#include "browser/frmFindFile.h"
#include "core/AppStatus.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "mainwindow/MainServices.h"
#include "mainwindow/SlideshowState.h"
#include "pictures/PictureServices.h"

void registerBrowserForms() {
  FormRegistry::instance().registerFactory(QStringLiteral("frmFiletree"), [] { return new frmFiletree(); });
  const auto owner = [] { return FormRegistry::instance().loaded(QStringLiteral("MDIFormMain")); };
  FormRegistry::instance().registerFactory(QStringLiteral("frmFindFile"), [owner] { return new frmFindFile(owner()); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmFavorites"), [owner] { return new frmFavorites(owner()); });

  const auto refresh = [](const QString& action, const QString& path, bool show) {
    subRefreshFileList(action, path, show);
  };
  CoreHooks::setRefreshFileList(refresh);
  // The browser may stand without the main window (its own tests); the slideshow step then
  // still ends a busy status a failed load left standing. The main window registers the same.
  CoreHooks::setRecoveryStep(RecoveryStep::StopSlideshow, [] { BrowserServices::hooks().setSlideshowState(false); });
  CoreHooks::setRecoveryStep(RecoveryStep::RefreshBrowser, [] { subRefreshFileList(QStringLiteral("error")); });

  // What the browser asks of the main window.
  BrowserServices::Hooks& browser = BrowserServices::hooks();
  browser.showLargeView = [] { MainServices::hooks().showLargeView(); };
  browser.setSlideshowState = [](bool running) { subSetSlideshowState(running); };
}
