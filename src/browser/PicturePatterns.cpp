/*
 * One table holds each entry's caption and pattern, so the captions list and the pattern lookup
 * share one order.
 */
#include "browser/PicturePatterns.h"

namespace {
struct PatternChoice {
  const char* caption;
  const char* pattern;
};
// kAllPicturesEntry must stay the index of the last row; a new type inserted before it moves that
// row.
constexpr PatternChoice kPatterns[] = {
    {"Windows Bitmap (*.bmp)", "*.bmp"},
    {"Windows Bitmap (*.dib)", "*.dib"},
    {"CompuServe GIF (*.gif)", "*.gif"},
    {"JPG-Files (*.jpg, *.jpeg)", "*.jpg;*.jpeg"},
    {"Windows Metafile (*.wmf)", "*.wmf"},
    {"Windows Enhanced Metafile (*.emf)", "*.emf"},
    {"Windows Icon Picture (*.ico)", "*.ico"},
    {"Windows Mousecursor (*.cur)", "*.cur"},
    {"All Picturefiles (*.bmp, *.dib, *.gif, *.jpg, ...)", "*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.wmf;*.emf;*.ico;*.cur"},
};
}  // namespace

QStringList fctPicturePatternCaptions() {
  QStringList captions;
  for (const PatternChoice& choice : kPatterns) captions << QString::fromLatin1(choice.caption);
  return captions;
}

QString fctPicturePattern(int index) {
  // An index out of range falls to the last entry: -1 or 12 both give the all-types pattern.
  if (index < 0 || index >= kAllPicturesEntry) index = kAllPicturesEntry;
  return QString::fromLatin1(kPatterns[index].pattern);
}
