#pragma once

#include <QByteArray>
#include <QString>

// Key texts and the text operations of the ciphers work on the bytes of the Western
// single-byte code page (Windows-1252), so a text gives the same bytes on every system.
// The five byte values that code page leaves undefined map to the control characters of
// the same number, so bytes -> text -> bytes is exact. A character outside the code page
// becomes "?", so texts that differ only in such characters give the same bytes: a key
// text must be checked with fctFirstNonAnsiCharacter first.
QByteArray fctTextToAnsi(const QString& text);
QString fctAnsiToText(const QByteArray& bytes);

// The first character of the text that the code page cannot hold (both halves of a
// surrogate pair), or an empty text when every character has its byte.
QString fctFirstNonAnsiCharacter(const QString& text);

// Overwrites the bytes with zeros in a way the compiler keeps, for buffers that held a
// password or a key.
void subWipeBytes(QByteArray& bytes);
void subWipeBytes(void* data, size_t size);
