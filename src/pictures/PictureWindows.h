#pragma once

#include <QString>

class ImageControl;
class PictureBoxControl;

// Opening pictures in the picture windows: the default one (slot 0, created afresh for
// every picture) or a new one in the first free slot 1 to 20, within the setting PicWins.
// Sources: "img", "pic", "cb", "file", "fileload", compared exactly. A picture that cannot
// be loaded gives a window without a picture; a new window reports the failure, the
// default window throws it to its caller as AppError.
void subShowPictureWindow(bool pbitDefault, bool pbitMaximized, const QString& pstrSource,
                          const PictureBoxControl* ppicSource, const ImageControl* pimgSource,
                          const QString& pstrFileName);
void subShowPictureWindowNew(int pintSlot, bool pvarMaximized, const QString& pstrSource,
                             const PictureBoxControl* ppicSource, const ImageControl* pimgSource,
                             const QString& pstrFileName);

// The main window's Window menu: New (a new window with the clipboard's picture),
// Minimize All, Close All (closes every picture window now, unloads the fullscreen window
// and frees all slots).
void mnuWindowNEW_Click();
void mnuWindowMINALL_Click();
void mnuWindowCLOSEPWINS_Click();

// Makes the default picture window ("frmImSmall") and the fullscreen window ("frmShowFS")
// known to the form registry. Called once at start-up.
void registerPictureForms();
