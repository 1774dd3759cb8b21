#include "browser/BrowserProcedures.h"
#include "browser/PictureExtensions.h"
#include "browser/frmFavorites.h"
#include "browser/frmFileRenamer.h"
#include "browser/frmFiletree.h"
#include "browser/frmFindFile.h"
#include "browser/frmFolderNewRen.h"
#include "browser/frmFolderView.h"
#include "browser/frmRename.h"
#include "core/AppStatus.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "mainwindow/MainServices.h"
#include "mainwindow/SlideshowState.h"

void registerBrowserForms() {
  FormRegistry::instance().registerFactory(QStringLiteral("frmFiletree"), [] { return new frmFiletree(); });
  // The rename dialogs, each built afresh over the main window when it is first asked for.
  const auto owner = [] { return fctMainWindow(); };
  FormRegistry::instance().registerFactory(QStringLiteral("frmRename"), [owner] { return new frmRename(owner()); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmFileRenamer"),
                                           [owner] { return new frmFileRenamer(owner()); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmFolderNewRen"),
                                           [owner] { return new frmFolderNewRen(owner()); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmFolderView"),
                                           [owner] { return new frmFolderView(owner()); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmFindFile"), [owner] { return new frmFindFile(owner()); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmFavorites"),
                                           [owner] { return new frmFavorites(owner()); });

  const auto refresh = [](const QString& action, const QString& path, bool show) {
    subRefreshFileList(action, path, show);
  };
  CoreHooks::setRefreshFileList(refresh);
  // A report stops the slideshow, running or not, and so ends a busy status that the failed
  // procedure left standing (a picture that would not load after "Loading image...").
  CoreHooks::setRecoveryStep(RecoveryStep::StopSlideshow, [] { subSetSlideshowState(false); });
  CoreHooks::setRecoveryStep(RecoveryStep::RefreshBrowser, [] { subRefreshFileList(QStringLiteral("error")); });
}
