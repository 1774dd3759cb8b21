#pragma once

#include <QString>

// The picture types the program reads, by extension with its dot, compared upper-cased.
// Encrypted pictures carry a plain extension (not ".JPEG") followed by "0" or "1".

// fctIsPictureExtension: upper-cases the extension in place. Plain extensions pass unless
// only encrypted ones are wanted; encrypted ones pass when accepted. A refusal shows the
// picture-type box when asked.
bool fctIsPictureExtension(QString& pstrExtension, bool pbitShowMsg, bool pbitEncrypted, bool pbitEncryptedOnly);

// True for the text after a name's last dot when it is one of the nine plain picture
// extensions, in any letter case ("jpg", "JPeG"): the quick test on a raw folder entry.
bool isPlainPictureExtensionText(const char* extension);

// True for a name whose extension is an encrypted picture's (".jpg1", ".BMP0" ...).
bool isEncryptedPictureName(const QString& fileName);

// Do the selection variables name a file? A name and an absolute path: "/a.gif" in the
// root folder counts as much as a long path (no length measured for drive letters).
bool isUsableSelection(const QString& filePath, const QString& fileName);
