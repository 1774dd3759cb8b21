#pragma once

#include <QString>
#include <QStringList>

// The pattern list of the windows that work on many pictures of a folder: one entry per
// picture type and, last, all of them together.

// The nine captions in list order ("Windows Bitmap (*.bmp)" ... "All Picturefiles (...)").
QStringList fctPicturePatternCaptions();
// The file pattern of an entry ("*.jpg;*.jpeg"); any index outside 0 to 7 gives all types.
QString fctPicturePattern(int index);
// The entry that lists every picture type.
inline constexpr int kAllPicturesEntry = 8;
