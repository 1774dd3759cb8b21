#include "pictures/PictureSources.h"

#include "core/ClipboardChecks.h"
#include "core/SharedState.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureLoader.h"

Picture takeSourcePicture(const QString& source, const PictureBoxControl* pictureBox, const ImageControl* image,
                          const QString& fileName) {
  // A fitted control may hold a copy reduced to its box; what it hands on is the whole picture.
  if (source == QLatin1String("img")) return image ? image->picture().whole() : Picture();
  if (source == QLatin1String("pic")) return pictureBox ? pictureBox->picture().whole() : Picture();
  if (source == QLatin1String("cb")) return Picture(fctClipboardPicture());
  if (source == QLatin1String("file")) return PictureLoader::loadPicture(strSelFilePath);
  if (source == QLatin1String("fileload") && !fileName.isEmpty()) return PictureLoader::loadPicture(fileName);
  return Picture();
}
