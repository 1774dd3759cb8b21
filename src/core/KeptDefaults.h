#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Which application each desktop opens a type with, worked out from the desktop's lists of
// default applications the way GIO and xdg-mime read them, and the lines that keep those
// applications the defaults once another application offers the type from the user's own
// folder (which both readers would otherwise try first).

// One of the lists of default applications.
struct MimeAppsSource {
  QString path;
  QString desktop;           // of "<desktop>-mimeapps.list", lower-case; empty for the lists of every desktop
  bool oldDefaults = false;  // defaults.list, which GIO reads and xdg-mime does not
  bool own = false;          // in the user's configuration folder, the only place the program writes
  bool readable = true;      // false: something stands there that cannot be read as a list
  QByteArray text;
};

// The lists that exist, in the order the desktop reads them: in each configuration folder,
// then in applications/ of each data folder, first every desktop's own list, then
// mimeapps.list, then (data folders only) defaults.list. The first configuration folder
// is the user's.
QList<MimeAppsSource> readMimeAppsSources(const QStringList& configFolders, const QStringList& dataFolders);

// What the lists cannot say by themselves.
struct InstalledApps {
  // Whether an application with this desktop id is installed.
  std::function<bool(const QString& id)> installed;
  // The application the desktop opens the type with when no list names an installed one;
  // empty when none but the program's own entry offers it.
  std::function<QString(const QString& type)> fallback;
};

// The application opening the type where XDG_CURRENT_DESKTOP names this desktop (empty:
// none), as GIO finds it: the first installed id the lists name, else the fallback.
QString gioDefaultApp(const QList<MimeAppsSource>& sources, const QString& desktop, const QString& type,
                      const InstalledApps& apps);
// The same as xdg-mime finds it among the lists (the first line of each, its first id
// only); empty when no list names an installed one and its own fallback decides.
QString xdgMimeDefaultApp(const QList<MimeAppsSource>& sources, const QString& desktop, const QString& type,
                          const InstalledApps& apps);

// One line the program wrote into one of the user's lists.
struct KeptDefault {
  QString list;  // its file name in the user's configuration folder
  QString group;
  QString type;
  QString value;
  QByteArray original;  // the line it replaced; empty when it was added

  bool operator==(const KeptDefault&) const = default;
};

struct KeptDefaultsPlan {
  QList<KeptDefault> lines;
  QList<std::pair<QString, QByteArray>> lists;  // the new text of each of the user's lists that changes, by path
  QStringList unkept;                           // types whose default would need a list that cannot be read
};

// The lines that keep, for every desktop that has a list of its own and for the lists of
// every desktop, the applications the types are opened with now once the program's entry
// (ownId) offers them. A desktop's application is written into the user's list for that
// desktop, the others' into the user's mimeapps.list; a line naming an application that is
// not installed (or none) gets the one opening the type now put first.
KeptDefaultsPlan planKeptDefaults(QList<MimeAppsSource> sources, const QString& userConfigFolder,
                                  const QStringList& types, const QString& ownId, const InstalledApps& apps);

// The record of what was written and of the types left out for want of a writable list.
QByteArray keptDefaultsRecordText(const QString& title, const QList<KeptDefault>& lines, const QStringList& unkept);
void parseKeptDefaultsRecord(const QByteArray& text, QList<KeptDefault>* lines, QStringList* unkept);
