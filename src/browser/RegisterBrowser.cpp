#include "browser/BrowserProcedures.h"
#include "browser/PictureExtensions.h"
#include "browser/frmFiletree.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "mainwindow/FormRegistry.h"
#include "pictures/PictureServices.h"

void registerBrowserForms() {
  FormRegistry::instance().registerFactory(QStringLiteral("frmFiletree"), [] { return new frmFiletree(); });
  CoreHooks::setRefreshFileList(
      [](const QString& action, const QString& path, bool show) { subRefreshFileList(action, path, show); });
  // The picture windows ask the browser's own selection tests.
  PictureServices::hooks().checkSingleFileSelected = [](bool showMessages) {
    return fctCheckSingleFileSelected(showMessages);
  };
  PictureServices::hooks().isPictureExtension = [](QString& extension, bool showMessage, bool acceptEncrypted,
                                                   bool encryptedOnly) {
    return fctIsPictureExtension(extension, showMessage, acceptEncrypted, encryptedOnly);
  };
  ErrorReporter::setRecoveryStep(RecoveryStep::RefreshBrowser, [] { subRefreshFileList(QStringLiteral("error")); });
}
