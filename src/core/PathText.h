#pragma once

#include <QString>

// Taking paths apart and putting them together. Paths are POSIX paths ("/" separates);
// every function works on the text alone and touches no file.

// The text itself when it has at most maxLength characters; else its first and last k
// characters around "...", k = (maxLength - 3) / 2 rounded half to even.
QString fctShortenText(const QString& text, int maxLength);

// The extension of the last path component: the text after its last dot that is not the
// final character ("archive.tar.gz" -> "gz"); empty for texts under 4 characters, for a last
// component without a dot, and for "my.dir/file". A component whose only dot is its final
// character comes back whole. Flags: upper-case it, put "." in front.
QString fctGetExtension(const QString& text, bool upperCase = false, bool withDot = false);

// The last component of a path: "/pics/holiday" -> "holiday", "/pics/holiday/" -> "holiday/"
// (a trailing separator stays); empty for the root and for a text without "/". A text whose
// only separator is its final character comes back whole.
QString fctGetLastPathPart(const QString& path);

// The folder and the name joined by one "/": empty unless the folder is an absolute path
// and the name has at least 4 characters.
QString fctJoinPath(const QString& folder, const QString& name);

// The characters after the last "/"; the whole text without one; empty when the text ends
// with "/" or is empty.
QString fctGetFileName(const QString& path);

// The path less its extension and dot; a path without extension comes back whole.
QString fctGetPathWithoutExtension(const QString& path);

// A command-line argument made safe to open: an argument that names an existing file or
// folder is kept as it is; any other loses the characters 0, 9, 10, 13, ! " * ? < > | .
// Changes its argument in place and returns it.
QString fctCleanCommandLine(QString& text);

// False for the characters a file name may not hold (/ \ : * ? " < > |); callers drop
// the key then.
bool fctIsValidFileNameKey(int keyCode);

// True for Backspace and the digits "0" to "9".
bool fctIsDigitKey(int keyCode);
