/*
 * Installs the effects' progress protocol, then registers the factory that builds the batch
 * effects window with the main window as its parent.
 */
#include "effects/RegisterEffects.h"

#include "core/FormRegistry.h"
#include "effects/EffectsEngine.h"
#include "effects/ProgressProtocol.h"
#include "effects/frmFileEffect.h"

void registerEffectForms() {
  registerEffectProgress();
  FormRegistry::instance().registerFactory(QStringLiteral("frmFileEffect"),
                                           [] { return new frmFileEffect(fctMainWindow()); });
}
