/*
 * Keeps the shared slot table PicWinSlots and the counter intPicWinCount in step as picture
 * windows open and close. Registering sets a slot's flag and window. Freeing clears the whole
 * entry, but only while the entry still points at the window being closed. The counter moves only
 * for slots above 0 and is clamped to 0 through the last slot index.
 */
#include "pictures/PictureWindowSlots.h"

#include <algorithm>

void subSetPictureWindowSlot(int slot, bool inUse, QObject* window) {
  if (slot < 0 || slot > kLastPictureWindowSlot) return;
  PicWinSlot& entry = PicWinSlots[static_cast<size_t>(slot)];
  if (!inUse) {
    const bool holdsThatWindow = entry.inUse && entry.window && entry.window.data() == window;
    if (!holdsThatWindow) return;
    entry = PicWinSlot();
  } else {
    entry.inUse = true;
    entry.window = window;
  }
  // Slot 0 never changes the count. Registering slot 3 adds one and freeing it takes one away. The
  // clamp keeps repeated registers or frees inside the range.
  if (slot > kDefaultPictureWindowSlot) intPicWinCount += inUse ? 1 : -1;
  intPicWinCount = std::clamp(intPicWinCount, 0, kLastPictureWindowSlot);
}

// The search starts at slot 1, so the lowest free slot is reused first and slot 0 is never handed
// out.
int firstFreePictureWindowSlot() {
  for (int slot = kFirstNewPictureWindowSlot; slot <= kLastPictureWindowSlot; ++slot)
    if (!PicWinSlots[static_cast<size_t>(slot)].inUse) return slot;
  return -1;
}

QList<QObject*> pictureWindowsInUse() {
  QList<QObject*> windows;
  for (const PicWinSlot& entry : PicWinSlots)
    if (entry.inUse && entry.window) windows.append(entry.window.data());
  return windows;
}

void freeAllPictureWindowSlots() {
  for (PicWinSlot& entry : PicWinSlots) entry = PicWinSlot();
}
