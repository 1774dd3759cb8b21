#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "core/FormCalls.h"
#include "effects/GraficState.h"
#include "effects/frmColorise.h"
#include "effects/frmResize.h"

// Answers the resize and colorise dialogs in a person's place: each function leaves behind
// what the dialog's buttons would; a dialog without one is cancelled.
inline void answerEffectDialogs(std::function<void(const QImage& preview)> resize,
                                std::function<void()> colorise = {}) {
  setModalRunner([resize, colorise](QDialog* dialog) {
    if (auto* resizing = qobject_cast<frmResize*>(dialog)) {
      if (resize)
        resize(resizing->preview());
      else
        bitResizeOK = false;
    } else if (qobject_cast<frmColorise*>(dialog)) {
      if (colorise)
        colorise();
      else
        bitColoriseOK = false;
    }
    delete dialog;
  });
}
