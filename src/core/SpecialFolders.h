#pragma once

#include <QString>

// The special folders the program asks for, by the numbers it has always used for them.
enum SpecialFolder : int {
  kFolderDesktop = 0,
  kFolderPrograms = 2,  // the applications menu folder
  kFolderDocuments = 5,
  kFolderSendTo = 9,  // "Open With" entries live with the applications
  kFolderCommonAppData = 35,
  kFolderProgramFiles = 38,
  kFolderPictures = 39,
  kFolderProfile = 40,
};

// The folder's path, or empty when the desktop has no such folder.
QString fctGetSpecialFolderPath(int specialFolder);
