#pragma once

#include <QList>
#include <QObject>

#include "core/SharedState.h"

// The table of picture-window slots (PicWinSlots, intPicWinCount). Slot 0 holds the
// default picture window, slots 1 to 20 the further ones; only those count.

inline constexpr int kDefaultPictureWindowSlot = 0;
inline constexpr int kFirstNewPictureWindowSlot = 1;
inline constexpr int kLastPictureWindowSlot = kPicWinSlotCount - 1;

// Registers a window in its slot, or frees the slot. A slot is freed only while it still
// holds that window: a window closing late can never free a slot a newer window has taken.
void subSetPictureWindowSlot(int slot, bool inUse, QObject* window);

// The first free slot from 1 to 20, or -1 when all are in use.
int firstFreePictureWindowSlot();

// The windows of the slots in use, slot 0 first.
QList<QObject*> pictureWindowsInUse();

// Frees all 21 slots at once (the count is left to the closing windows).
void freeAllPictureWindowSlots();
