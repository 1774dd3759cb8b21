#include "mainwindow/FormRegistry.h"
#include "tools/frmUpdate.h"

void registerInternetForms() {
  FormRegistry& registry = FormRegistry::instance();
  const auto owner = [] { return FormRegistry::instance().loaded(QStringLiteral("MDIFormMain")); };
  registry.registerFactory(QStringLiteral("frmUpdate"), [owner] { return new frmUpdate(owner()); });
}
