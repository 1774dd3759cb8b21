/*
 * Shows the busy flag and status text on the main window when it is loaded, and records the flag
 * in bitAppBusy whether or not the window is loaded.
 */
#include "mainwindow/AppStatus.h"

#include "core/SharedState.h"
#include "mainwindow/FormRegistry.h"
#include "mainwindow/MDIFormMain.h"

void subSetAppStatus(bool bitBusy, const QString& strText) {
  if (auto* main = qobject_cast<MDIFormMain*>(FormRegistry::instance().loaded(QStringLiteral("MDIFormMain"))))
    main->showAppStatus(bitBusy, strText);
  bitAppBusy = bitBusy;
}
