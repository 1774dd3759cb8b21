#pragma once

#include <QString>

class QWidget;

// The folder picker as the favourites manager calls it: the chosen folder, or "" when the
// user cancels. One place to point at the program's own folder picker.
QString fctPickFolder(QWidget* owner, const QString& startFolder);
