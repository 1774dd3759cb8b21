#include "core/DesktopEntryFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/RuntimeErrors.h"

void writeDesktopEntryFile(const QString& path, const DesktopEntry& entry) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) throw runtimeError(76);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw runtimeError(QFileInfo(info.absolutePath()).isDir() ? 75 : 76);
  file.write(desktopEntryText(entry).toUtf8());
  if (!file.commit()) throw runtimeErrorFromFile(file);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther);
}
