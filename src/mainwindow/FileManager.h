#pragma once

#include <QString>

// Showing files and folders to the user outside the program.

// The file selected in its folder in the desktop's file manager; the folder opened when no
// file manager answers.
void subShowInFileManager(const QString& filePath);
// The folder in the desktop's file manager, or opened with the default application.
void subShowFolderInFileManager(const QString& folder);
// A text file in the desktop's text viewer.
void subShowTextFile(const QString& path);
