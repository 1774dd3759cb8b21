/*
 * Tests the global table of picture window slots: PicWinSlots, the count intPicWinCount, and the
 * functions that set, find and list slots. subInitGlobals resets this state before each test. Slot
 * 0 is expected to stay out of the count, and a free slot is expected to be found from slot 1
 * upward. A close that names a window other than the one in its slot must leave that slot alone.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "core/SharedState.h"
#include "pictures/PictureWindowSlots.h"

namespace {

class PictureWindowSlots : public ::testing::Test {
 protected:
  void SetUp() override { subInitGlobals(); }
  QObject windows[4];
};

TEST_F(PictureWindowSlots, CountsOnlyTheFurtherWindowsAndReusesTheFirstFreeSlot) {
  subSetPictureWindowSlot(0, true, &windows[0]);
  EXPECT_EQ(intPicWinCount, 0);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(firstFreePictureWindowSlot(), slot);
    subSetPictureWindowSlot(slot, true, &windows[slot]);
  }
  EXPECT_EQ(intPicWinCount, 3);
  subSetPictureWindowSlot(2, false, &windows[2]);
  EXPECT_EQ(intPicWinCount, 2);
  EXPECT_EQ(firstFreePictureWindowSlot(), 2);
  subSetPictureWindowSlot(0, false, &windows[0]);
  // Freeing slot 0 leaves the count at 2, because slot 0 was never counted.
  EXPECT_EQ(intPicWinCount, 2);
  EXPECT_EQ(pictureWindowsInUse(), (QList<QObject*>{&windows[1], &windows[3]}));
}

TEST_F(PictureWindowSlots, ALateCloseNeverFreesANewerWindowsSlot) {
  subSetPictureWindowSlot(1, true, &windows[1]);
  freeAllPictureWindowSlots();
  subSetPictureWindowSlot(1, true, &windows[2]);   // a newer window takes slot 1
  // The slot now holds windows[2], so this close, which names windows[1], must not free it.
  subSetPictureWindowSlot(1, false, &windows[1]);  // the old one closes afterwards
  EXPECT_TRUE(PicWinSlots[1].inUse);
  EXPECT_EQ(PicWinSlots[1].window.data(), &windows[2]);
  EXPECT_GE(intPicWinCount, 1);
}

TEST_F(PictureWindowSlots, AllSlotsInUseLeaveNoFreeSlotAndTheCountStaysWithinTwenty) {
  QObject many[kPicWinSlotCount];
  // Slot 0 is left empty; every slot from 1 on is filled.
  for (int slot = 1; slot < kPicWinSlotCount; ++slot) subSetPictureWindowSlot(slot, true, &many[slot]);
  EXPECT_EQ(firstFreePictureWindowSlot(), -1);
  EXPECT_EQ(intPicWinCount, 20);
  intPicWinCount = 20;
  // A slot number outside the table changes neither the slots nor the count.
  subSetPictureWindowSlot(21, true, &many[0]);  // out of the table: ignored
  EXPECT_EQ(intPicWinCount, 20);
}

}  // namespace
