#include "effects/RegisterEffects.h"

#include "core/FormRegistry.h"
#include "effects/EffectsEngine.h"
#include "effects/ProgressProtocol.h"
#include "effects/frmColorise.h"
#include "effects/frmResize.h"
#include "mainwindow/MainServices.h"

namespace {

template <typename Dialog>
void runFresh(Dialog* dialog) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  MainServices::hooks().runModal(dialog);
}

}  // namespace

void registerEffectForms() {
  registerEffectProgress();
  EffectDialogs::setResizeDialog([](const QImage& preview) { runFresh(new frmResize(preview, fctMainWindow())); });
  EffectDialogs::setColoriseDialog([] { runFresh(new frmColorise(fctMainWindow())); });
}
