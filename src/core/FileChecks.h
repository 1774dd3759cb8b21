#pragma once

#include <QString>

// Does this one file exist? Empty: no. A text that starts with "http://" counts as an
// existing web address without any look-up. Otherwise a literal path (no wildcards): it
// exists when it names something that is not a folder. A failed look-up means "no".
bool fctFileExists(const QString& path);

// Does this folder exist? Cleans its argument in place first: blanks, tabs and line breaks
// around it are removed, and those inside it become "." . Only folders count.
bool fctFolderExists(QString& path);

// The folder when it exists (cleaned), else the special folder with that number when it
// exists, else the program folder.
QString fctGetValidFolder(const QString& folder, int specialFolder);

// File attributes as the program has always spoken of them.
enum FileAttribute : unsigned { kAttrNormal = 0, kAttrReadOnly = 1, kAttrHidden = 2 };

// True when the existing file has one of the attributes of the mask.
bool fctHasFileAttribute(const QString& path, unsigned mask);
// Read-only on or off (the user's write permission); failures are ignored.
void subSetFileAttributes(const QString& path, unsigned attributes);

// Does the file's header match the expected type ("BMP", "GIF" or "JPG")? A picture of
// another of those types passes too (with an information box when asked); anything else
// fails (with a warning box when asked).
bool fctCheckFileTypeByHeader(const QString& path, const QString& expectedType, bool showMessage);
// The type found in the first three bytes: "bmp", "gif", "jpg", "<unknown>" or "<xyz>".
QString fctFileTypeOfHeader(const QByteArray& firstBytes);
