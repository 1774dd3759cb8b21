/*
 * Answers file and folder questions for the rest of the program: existence checks, a folder
 * fallback chain, read-only and hidden flags mapped onto POSIX write bits and dot-names, and a
 * picture type guessed from the first three bytes. fctGetValidFolder relies on fctFolderExists,
 * which rewrites its argument, and fctCheckFileTypeByHeader relies on fctFileTypeOfHeader and
 * reports through message boxes.
 */
#include "core/FileChecks.h"

#include <QFile>
#include <QFileInfo>

#include "core/ErrorReporter.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/SpecialFolders.h"

bool fctFileExists(const QString& path) {
  if (path.isEmpty()) return false;
  if (path.startsWith(QLatin1String("http://"))) return true;
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

bool fctFolderExists(QString& path) {
  if (path.isEmpty()) return false;
  static const QString edge = QStringLiteral(" \t\r\n");
  qsizetype first = 0, last = path.size();
  while (first < last && edge.contains(path.at(first))) ++first;
  while (last > first && edge.contains(path.at(last - 1))) --last;
  QString cleaned = path.mid(first, last - first);
  // For example, " /tmp/a\tb\n" is trimmed to "/tmp/a\tb" and then checked as "/tmp/a.b".
  for (QChar& c : cleaned)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) c = QLatin1Char('.');
  path = cleaned;
  return !path.isEmpty() && QFileInfo(path).isDir();
}

QString fctGetValidFolder(const QString& folder, int specialFolder) {
  // A copy is needed because fctFolderExists cleans its argument in place and the caller's folder
  // is const.
  QString candidate = folder;
  if (fctFolderExists(candidate)) return candidate;
  QString special = fctGetSpecialFolderPath(specialFolder);
  if (fctFolderExists(special)) return special;
  return programFolder();
}

bool fctHasFileAttribute(const QString& path, unsigned mask) {
  // Web addresses pass fctFileExists but carry no attributes, so they are turned away here.
  if (path.isEmpty() || !fctFileExists(path) || path.startsWith(QLatin1String("http://"))) return false;
  const QFileInfo info(path);
  unsigned attributes = kAttrNormal;
  // The owner's write bit, not access(2): the program may run as root, who can write anyway.
  if (!info.permission(QFileDevice::WriteOwner)) attributes |= kAttrReadOnly;
  if (info.fileName().startsWith(QLatin1Char('.'))) attributes |= kAttrHidden;
  return (attributes & mask) != 0;
}

void subSetFileAttributes(const QString& path, unsigned attributes) {
  QFile file(path);
  if (!file.exists()) return;
  QFileDevice::Permissions permissions = file.permissions();
  const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteUser;
  // Setting read-only clears every write bit, but clearing it restores only the owner's bits, so
  // group and other write access does not come back.
  if (attributes & kAttrReadOnly)
    permissions &= ~(writeBits | QFileDevice::WriteGroup | QFileDevice::WriteOther);
  else
    permissions |= writeBits;
  file.setPermissions(permissions);
}

QString fctFileTypeOfHeader(const QByteArray& head) {
  if (head.size() < 3) return QStringLiteral("<unknown>");
  const auto upper = [&](int i) { return QChar::fromLatin1(head.at(i)).toUpper(); };
  // BM is tested before the NUL check, so a header such as "BM" followed by a zero byte still
  // reads as a bitmap.
  if (upper(0) == QLatin1Char('B') && upper(1) == QLatin1Char('M')) return QStringLiteral("bmp");
  if (head.left(3).contains('\0')) return QStringLiteral("<unknown>");
  if (upper(0) == QLatin1Char('G') && upper(1) == QLatin1Char('I') && upper(2) == QLatin1Char('F'))
    return QStringLiteral("gif");
  // These bytes are compared raw because upper() would change 0xFF, which is a Latin-1 letter.
  if (static_cast<unsigned char>(head.at(0)) == 0xFF && static_cast<unsigned char>(head.at(1)) == 0xD8)
    return QStringLiteral("jpg");
  // Anything else shows its three bytes in angle brackets, in their own case; for example, "abc"
  // gives "<abc>".
  return QLatin1Char('<') + QString::fromLatin1(head.left(3)) + QLatin1Char('>');
}

bool fctCheckFileTypeByHeader(const QString& path, const QString& expectedType, bool showMessage) {
  if (path.isEmpty() || expectedType.isEmpty()) return false;
  ErrorScope scope;
  // An unopened file keeps these three blanks, which fctFileTypeOfHeader turns into "<   >", so
  // the check fails. A file shorter than three bytes reads fewer bytes and gives "<unknown>".
  QByteArray head("   ");
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    head = file.read(3);
  } else {
    scope.fail(runtimeErrorFromFile(file));
  }
  const QString found = fctFileTypeOfHeader(head);
  // The expected type is lowered because found types are lower case, so "JPG" matches "jpg".
  if (found == expectedType.toLower()) return true;
  if (found == QLatin1String("bmp") || found == QLatin1String("gif") || found == QLatin1String("jpg")) {
    if (showMessage)
      msgBox(QStringLiteral("Wrong filetype, the selected file is a ") + found.toUpper() + QStringLiteral(" picture."),
             PromptButtons::Ok, PromptIcon::Information);
    return true;
  }
  if (showMessage)
    msgBox(QStringLiteral("The selected file is not a valid ") + expectedType.toUpper() +
               QStringLiteral(" file (type found: ") + found + QLatin1Char(')'),
           PromptButtons::Ok, PromptIcon::Warning);
  return false;
}
