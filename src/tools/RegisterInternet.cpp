/*
 * Registers factories for the forms named frmInetScan and frmUpdate with the form registry. Each
 * factory builds its form owned by whatever fctMainWindow returns at the moment the form is
 * created.
 */
#include "core/FormRegistry.h"
#include "tools/frmInetScan.h"
#include "tools/frmUpdate.h"

void registerInternetForms() {
  FormRegistry& registry = FormRegistry::instance();
  const auto owner = [] { return fctMainWindow(); };
  registry.registerFactory(QStringLiteral("frmInetScan"), [owner] { return new frmInetScan(owner()); });
  registry.registerFactory(QStringLiteral("frmUpdate"), [owner] { return new frmUpdate(owner()); });
}
