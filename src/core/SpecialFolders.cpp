#include "core/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

// Maps the program's folder numbers to the desktop's standard locations. Programs and Send To
// share the applications folder, Program Files is always "/usr/bin", and an unknown number such as
// 1 gives an empty string.
QString fctGetSpecialFolderPath(int specialFolder) {
  switch (specialFolder) {
    case kFolderDesktop: return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case kFolderPrograms:
    case kFolderSendTo: return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case kFolderDocuments: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case kFolderCommonAppData: return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case kFolderProgramFiles: return QStringLiteral("/usr/bin");
    case kFolderPictures: return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    case kFolderProfile: return QDir::homePath();
    default: return {};
  }
}
