#pragma once

#include <QString>

// Shortcuts are desktop entries (.desktop files). linkPath is the entry's absolute path
// with a file name; the entry's name shown to users is that file name without ".desktop".
//
// Writes (or replaces) a launcher for an existing target: a program starts from the
// program folder; a document, a folder or a web address becomes a link entry. A target
// that does not exist writes nothing. An empty description becomes the program's own
// ("Glimmerpane - Graphic Viewer - v.2.0"), also in the caller's variable. With
// deleteLink the entry at linkPath is removed instead, when there is one.
void subCreateShortcut(const QString& linkPath, const QString& target, QString& description, bool deleteLink);

// The description a shortcut gets when none is given.
QString fctDefaultShortcutDescription();
