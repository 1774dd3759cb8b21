#pragma once

#include <QString>

#include "pictures/Picture.h"

class ImageControl;
class PictureBoxControl;

// The picture a source keyword names: "img", "pic", "cb", "file" (the selected file),
// "fileload" (the given file, when named). Any other keyword: no picture. Loads whole
// pictures; throws AppError when a file cannot be read.
Picture takeSourcePicture(const QString& source, const PictureBoxControl* pictureBox, const ImageControl* image,
                          const QString& fileName);
