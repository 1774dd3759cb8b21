#include "setup/RegisterSetup.h"

#include "mainwindow/FormRegistry.h"
#include "setup/frmDonation.h"
#include "setup/frmabout.h"

void registerSetupForms() {
  FormRegistry& registry = FormRegistry::instance();
  const auto owner = [] { return FormRegistry::instance().loaded(QStringLiteral("MDIFormMain")); };
  registry.registerFactory(QStringLiteral("frmabout"), [owner] { return new frmabout(owner()); });
  registry.registerFactory(QStringLiteral("frmDonation"), [owner] { return new frmDonation(owner()); });
}
