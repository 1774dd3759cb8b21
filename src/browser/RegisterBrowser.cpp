#include "browser/BrowserProcedures.h"
#include "browser/frmFiletree.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "mainwindow/FormRegistry.h"

void registerBrowserForms() {
  FormRegistry::instance().registerFactory(QStringLiteral("frmFiletree"), [] { return new frmFiletree(); });
  CoreHooks::setRefreshFileList(
      [](const QString& action, const QString& path, bool show) { subRefreshFileList(action, path, show); });
  ErrorReporter::setRecoveryStep(RecoveryStep::RefreshBrowser, [] { subRefreshFileList(QStringLiteral("error")); });
}
