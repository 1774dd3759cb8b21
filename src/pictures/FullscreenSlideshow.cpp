#include "pictures/FullscreenSlideshow.h"

#include "core/FormRegistry.h"
#include "core/SharedState.h"
#include "pictures/SlideshowState.h"
#include "pictures/frmShowFS.h"

namespace FullscreenSlideshow {

void open() {
  // The window's own unload stops a run still going and ends the fullscreen state.
  FormRegistry& registry = FormRegistry::instance();
  registry.unload(QStringLiteral("frmShowFS"));
  if (auto* window = formAs<frmShowFS>(QStringLiteral("frmShowFS")))
    window->showModelessOver(registry.loaded(QStringLiteral("MDIFormMain")));
}

void playClick() {
  if (auto* window = qobject_cast<frmShowFS*>(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")))) {
    window->cmdPlay_Click();
    return;
  }
  subSetSlideshowState(!Slideshow.Running);
}

}  // namespace FullscreenSlideshow
