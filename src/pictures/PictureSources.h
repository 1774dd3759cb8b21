#pragma once

#include <QString>

#include "pictures/Picture.h"

class ImageControl;
class PictureBoxControl;

// The picture a source keyword names: "img", "pic", "cb", "file" (the selected file),
// "fileload" (the given file, when named). Any other keyword: no picture. Always the
// whole picture, also from a control that holds a reduced copy; throws AppError when a file
// cannot be read or is no longer the one a control's picture came from.
Picture takeSourcePicture(const QString& source, const PictureBoxControl* pictureBox, const ImageControl* image,
                          const QString& fileName);
