#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

// The lines of [Default Applications] that name exactly this application for the type taken
// out, and nothing else: the group stays, however empty.
QByteArray mimeAppsWithoutDefaultLine(const QByteArray& text, const QString& mimeType, const QString& app);

// Whether the text has a [Default Applications] group.
bool mimeAppsHasDefaultsGroup(const QByteArray& text);
// What mimeAppsWithDefault puts before the [Default Applications] group it adds to the end of
// the text: the line break the text lacks at its end, then a blank line after any content.
QByteArray mimeAppsGroupLead(const QByteArray& text);
// The text without the empty [Default Applications] group that ends it, lead included, when
// it ends exactly with that lead and the group's header and nothing else; else unchanged.
QByteArray mimeAppsWithoutAddedGroup(const QByteArray& text, const QByteArray& lead);

// The applications GIO reads for the type: the ids of the type's line in [Default
// Applications] (the last one when the key is repeated, as its key file reader keeps it),
// an alias of the type counting as the type itself.
QStringList mimeAppsDefaultIds(const QByteArray& text, const QString& mimeType);
// The one application xdg-mime reads: the first id of the first line of [Default
// Applications] that begins exactly with "type=" (no blanks, no alias); empty when there is none.
QString mimeAppsFirstLineId(const QByteArray& text, const QString& mimeType);

// A line of [Default Applications] that mimeAppsWithDefaultFirst wrote.
struct MimeAppsLineChange {
  QString value;        // the value written
  QByteArray original;  // the whole line it replaced; empty when the line was added
};
// The text with the application first in every line of [Default Applications] for the
// type, so that both readers above find it: an application the line named first stays
// where it is, others follow it; a type without a line gets "type=app". Every line changed
// or added is appended to the changes.
QByteArray mimeAppsWithDefaultFirst(const QByteArray& text, const QString& mimeType, const QString& app,
                                    QList<MimeAppsLineChange>* changes);
// The text with each line of [Default Applications] for the type whose value is still the
// one written given back as the original line; other lines stay as they are.
QByteArray mimeAppsWithLineRestored(const QByteArray& text, const QString& mimeType, const QString& written,
                                    const QByteArray& original);
