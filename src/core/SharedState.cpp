/*
 * Puts the selection, form names, mode flags, slideshow state and picture-window slots back to
 * their start values.
 */
#include "core/SharedState.h"

void subInitGlobals() {
  strSelFileName.clear();
  strSelFolder.clear();
  strSelFilePath.clear();
  strShowForm = QStringLiteral("frmShowLarge");
  strActiveForm = QStringLiteral("MDIFormMain");
  bitSwitchingShowForm = false;
  bitSkipListClick = false;
  varPortableSettings = false;
  bitDiaFirstTick = false;
  Slideshow = SlideshowState();
  bitCopyMode = false;
  bitMoveMode = false;
  bitRenameFolder = false;
  intPicWinCount = 0;
  // QPointer does not own its object, so the windows themselves are not deleted here.
  for (PicWinSlot& slot : PicWinSlots) slot = PicWinSlot();
}
