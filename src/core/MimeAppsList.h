#pragma once

#include <QByteArray>
#include <QString>

// The desktop's lists of chosen default applications (mimeapps.list), edited line by line:
// every line but the one added or taken away stays as it was, comments and unknown groups
// included, so the file reads the same to every desktop that keeps it.

// The user's own list, the one the desktop's settings write: mimeapps.list in the user's
// configuration folder; empty when there is no such folder.
QString userMimeAppsListPath();

// Whether a [Default Applications] group of the text has a line for the type, whatever
// application it names.
bool mimeAppsNamesDefault(const QByteArray& text, const QString& mimeType);
// The text with "type=app" as the last line of its [Default Applications] group; the group
// is added at the end when the text has none.
QByteArray mimeAppsWithDefault(const QByteArray& text, const QString& mimeType, const QString& app);
// The text without the lines of [Default Applications] that name exactly this application
// for the type; a group left without a line by that goes too, with the blank line before it.
QByteArray mimeAppsWithoutDefault(const QByteArray& text, const QString& mimeType, const QString& app);
