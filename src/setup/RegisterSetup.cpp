/*
 * Registers five dialog factories with the shared FormRegistry under their class names; each
 * factory builds a new dialog parented to the main window.
 */
#include "setup/RegisterSetup.h"

#include "core/FormRegistry.h"
#include "setup/frmDonation.h"
#include "setup/frmOptions.h"
#include "setup/frmShortcuts.h"
#include "setup/frmUninstall.h"
#include "setup/frmabout.h"

void registerSetupForms() {
  FormRegistry& registry = FormRegistry::instance();
  // The main window is looked up inside each factory when a dialog is made, not once here, so
  // registration does not depend on it existing yet.
  const auto owner = [] { return fctMainWindow(); };
  registry.registerFactory(QStringLiteral("frmabout"), [owner] { return new frmabout(owner()); });
  registry.registerFactory(QStringLiteral("frmDonation"), [owner] { return new frmDonation(owner()); });
  registry.registerFactory(QStringLiteral("frmShortcuts"), [owner] { return new frmShortcuts(owner()); });
  registry.registerFactory(QStringLiteral("frmUninstall"), [owner] { return new frmUninstall(owner()); });
  registry.registerFactory(QStringLiteral("frmOptions"), [owner] { return new frmOptions(owner()); });
}
