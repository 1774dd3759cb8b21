/*
 * Shows the status through the display hook first, then records bitAppBusy.
 */
#include "core/AppStatus.h"

#include "core/CoreHooks.h"
#include "core/SharedState.h"

void subSetAppStatus(bool bitBusy, const QString& strText) {
  CoreHooks::showAppStatus(bitBusy, strText);
  bitAppBusy = bitBusy;
}
