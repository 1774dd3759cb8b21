#include "browser/BrowserProcedures.h"
#include "browser/BrowserServices.h"
#include "browser/PictureExtensions.h"
#include "browser/frmFiletree.h"
#include "core/AppStatus.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "mainwindow/MainServices.h"
#include "mainwindow/SlideshowState.h"
#include "pictures/PictureServices.h"

void registerBrowserForms() {
  FormRegistry::instance().registerFactory(QStringLiteral("frmFiletree"), [] { return new frmFiletree(); });

  const auto refresh = [](const QString& action, const QString& path, bool show) {
    subRefreshFileList(action, path, show);
  };
  CoreHooks::setRefreshFileList(refresh);
  // A report stops the slideshow, running or not, and so ends a busy status that the failed
  // procedure left standing (a picture that would not load after "Loading image...").
  CoreHooks::setRecoveryStep(RecoveryStep::StopSlideshow, [] { subSetSlideshowState(false); });
  CoreHooks::setRecoveryStep(RecoveryStep::RefreshBrowser, [] { subRefreshFileList(QStringLiteral("error")); });
}
