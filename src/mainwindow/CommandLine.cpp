/*
 * Turns a relative argument that names an existing file or folder into a clean absolute path,
 * resolved against the given working folder.
 */
#include "mainwindow/CommandLine.h"

#include <QDir>
#include <QFileInfo>

QString fctAbsoluteArgument(const QString& argument, const QString& workingFolder) {
  if (argument.isEmpty() || QDir::isAbsolutePath(argument)) return argument;
  const QFileInfo named(QDir(workingFolder), argument);
  if (!named.exists()) return argument;
  return QDir::cleanPath(named.absoluteFilePath());
}
