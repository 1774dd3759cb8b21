#pragma once

#include <QString>

class QWidget;

// fctBrowseForFolder: the program's folder-selection dialog, modal over the active window
// (the caller's), titled "Select a registered file folder:", opened on the start folder.
// Returns the chosen folder's path exactly as the dialog gives it (the root keeps its
// "/", any other folder has none), or "" when the user cancels or the choice is not an
// existing folder. The paths travel whole: nothing is cut or trimmed.
QString fctBrowseForFolder(QWidget* plngOwner, const QString& pstrStartFolder);
