/*
 * Hooks the views' Save and Print commands to the save and print dialogs, each given the view's
 * picture.
 */
#include "output/OutputDialogs.h"

#include "output/frmPrint.h"
#include "output/frmSave.h"
#include "pictures/ViewCommands.h"

void registerOutputDialogs() {
  ViewCommandHooks::setSaveDialog([](const QImage& picture) { subOpenSaveDialog(picture); });
  ViewCommandHooks::setPrintDialog([](const QImage& picture) { subOpenPrintDialog(picture); });
}
