#include "browser/BrowserProcedures.h"
#include "browser/frmFiletree.h"
#include "core/ErrorReporter.h"
#include "mainwindow/FormRegistry.h"

void registerBrowserForms() {
  FormRegistry::instance().registerFactory(QStringLiteral("frmFiletree"), [] { return new frmFiletree(); });
  ErrorReporter::setRecoveryStep(RecoveryStep::RefreshBrowser, [] { subRefreshFileList(QStringLiteral("error")); });
}
