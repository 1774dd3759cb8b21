#pragma once

#include <QString>

class ImageControl;
class PictureBoxControl;
class QWidget;

// subShowPicture: shows a picture outside the standing views. Modes: "ShowDefault",
// "ShowNew", "ShowFullscreen", "ShowTile", "ShowClipboard" (as the clipboard viewer's show
// options say). Sources: "file" (the selected file), "fileload" (pstrFileName), "cb" (the
// clipboard), "img" (pimgSource), "pic" (ppicSource). Both keywords compare exactly. The
// source is tested first, with the user's message where it holds no picture. Fullscreen
// and tile are modal to pobjOwner and return when closed.
void subShowPicture(QWidget* pobjOwner, const QString& pstrMode, const QString& pstrSource,
                    const PictureBoxControl* ppicSource, const ImageControl* pimgSource, const QString& pstrFileName);
