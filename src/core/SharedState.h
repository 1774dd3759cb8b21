#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>

// The program's shared variables, by the names every window knows them by. They live on
// the one user-interface thread; subInitGlobals resets the ones it owns.

// Width and height in twips of the box a picture is fitted into.
struct BoxSize {
  long width = 0;
  long height = 0;
};

struct SlideshowState {
  bool Running = false;
  bool Fullscreen = false;
  bool FullscreenShown = false;
};

// Slot 0 is the default picture window, slots 1 to 20 the further ones.
struct PicWinSlot {
  bool inUse = false;
  QPointer<QObject> window;
};
inline constexpr int kPicWinSlotCount = 21;

// Selection of the file browser.
inline QString strSelFileName;
inline QString strSelFolder;
inline QString strSelFilePath;

inline QString strShowForm = QStringLiteral("frmShowLarge");
inline QString strActiveForm = QStringLiteral("MDIFormMain");

inline bool bitAppBusy = false;
inline bool bitHiddenToTray = false;
inline bool bitSmallScreen = false;
inline bool bitSwitchingShowForm = false;
inline bool bitSkipListClick = false;
inline bool bitMoveMode = false;
inline bool bitCopyMode = false;
inline bool bitRenameFolder = false;
inline bool bitDiaFirstTick = false;
inline bool varPortableSettings = false;
inline int intSelectedIm = 0;
// List index of the first file of the thumbnail page.
inline int varSmallStart = 0;

inline SlideshowState Slideshow;

inline std::array<PicWinSlot, kPicWinSlotCount> PicWinSlots;
inline int intPicWinCount = 0;

// Fit boxes of the picture displays.
inline BoxSize LargeBox;
inline BoxSize SmallBox;
inline BoxSize DiaBox;
inline BoxSize ClipboardBox;
inline BoxSize RenamerBox;
inline BoxSize EffectBox;
inline BoxSize FindBox;
inline BoxSize InetBox;

// Resets the shared variables of a fresh start; leaves the busy flag, the tray state, the
// selected thumbnail, the settings and the fit boxes alone.
void subInitGlobals();
