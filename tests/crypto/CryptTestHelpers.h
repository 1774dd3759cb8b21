/*
 * Small file and hex helpers for the crypto tests; readFile returns an empty array and writeFile
 * does nothing when the file cannot be opened.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}
