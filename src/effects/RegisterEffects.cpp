#include "effects/RegisterEffects.h"

#include <QApplication>

#include "core/FormRegistry.h"
#include "effects/EffectsEngine.h"
#include "effects/ProgressProtocol.h"
#include "effects/frmColorise.h"
#include "effects/frmFileEffect.h"
#include "effects/frmResize.h"
#include "mainwindow/MainServices.h"

namespace {

// The batch effects window asks for its hue while it is itself modal: the dialog belongs to it.
QWidget* dialogOwner() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : fctMainWindow();
}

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
  EffectDialogs::setColoriseDialog([] { runFresh(new frmColorise(dialogOwner())); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmFileEffect"),
                                           [] { return new frmFileEffect(fctMainWindow()); });
}
