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
  bool refused = false;  // GLib's key-file reader refuses it, so GIO ignores it; xdg-mime still reads its lines
  bool exists = true;    // false: a list of the user's that the program would make
};

// The lists that exist, folder by folder in the order the desktop reads them: each
// configuration folder, then applications/ of each data folder; in each, every desktop's own
// list, then mimeapps.list, then (data folders only) defaults.list. The first configuration
// folder is the user's.
QList<MimeAppsSource> readMimeAppsSources(const QStringList& configFolders, const QStringList& dataFolders);

// The desktop names of an XDG_CURRENT_DESKTOP value as both readers take them: lower-case, in
// their order, each once; a name GIO would not accept is left out.
QStringList currentDesktopNames(const QString& value);

// What the lists cannot say by themselves.
struct InstalledApps {
  // Whether an application with this desktop id is installed.
  std::function<bool(const QString& id)> installed;
  // The application the desktop opens the type with when no list names an installed one;
  // empty when none but the program's own entry offers it.
  std::function<QString(const QString& type)> fallback;
};

// The application opening the type where XDG_CURRENT_DESKTOP names these desktops (none:
// empty), as GIO finds it: in each folder the lists of the names in turn, then the lists of
// every desktop; the first installed id they name, else the fallback.
QString gioDefaultApp(const QList<MimeAppsSource>& sources, const QStringList& desktops, const QString& type,
                      const InstalledApps& apps);
// The same as xdg-mime finds it among the lists (the first line of each, its first id
// only); empty when no list names an installed one and its own fallback decides.
QString xdgMimeDefaultApp(const QList<MimeAppsSource>& sources, const QStringList& desktops, const QString& type,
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

// How one of the user's lists stood before the program first wrote into it, so that taking
// its lines back gives it back byte for byte.
struct KeptList {
  QString list;             // its file name in the user's configuration folder
  bool created = false;     // there was none: the program made it
  bool groupAdded = false;  // the [Default Applications] group was added at its end
  QByteArray groupLead;     // what was put before that group (mimeAppsGroupLead)

  bool operator==(const KeptList&) const = default;
};

struct KeptDefaultsPlan {
  QList<KeptDefault> lines;
  QList<std::pair<QString, QByteArray>> lists;  // the new text of each of the user's lists that changes, by path
  QList<KeptList> before;                       // how each of those stood
  QStringList unkept;                           // types whose defaults cannot all be kept
};

// The lines that keep, once the program's entry (ownId) offers the types, the application
// each desktop setting opens them with now, for GIO and xdg-mime alike: no desktop, each
// desktop with a list of its own anywhere, each name of the session's setting, and that
// setting with all its names; then, where it changes none of those, each pair of desktops
// with lists of their own. A setting's line goes into the first of the user's lists it
// reads (its names' in order, then the one of every desktop) where no setting before it
// changes; a line naming an application that is not installed (or none) gets the one opening
// the type now put first. A type is left out, with nothing written for it, where no such list
// can be written (GIO refusing one counts as that).
KeptDefaultsPlan planKeptDefaults(QList<MimeAppsSource> sources, const QString& userConfigFolder,
                                  const QStringList& types, const QString& ownId, const InstalledApps& apps,
                                  const QStringList& sessionDesktops = {});

// The user's list with the lines written into it taken back (in the reverse order of their
// writing), each only while it still says what was written, and then the group that was
// added if nothing else went into it since: byte for byte the list as it was when nothing else
// changed. Without how the list stood (a record of an earlier version) a group left empty
// goes, with the blank line before it.
QByteArray keptDefaultsTakenBack(QByteArray text, const QList<KeptDefault>& lines, const KeptList* before);

// The record of what was written, of how each list stood, and of the types left out.
QByteArray keptDefaultsRecordText(const QString& title, const QList<KeptDefault>& lines, const QStringList& unkept,
                                  const QList<KeptList>& lists = {});
void parseKeptDefaultsRecord(const QByteArray& text, QList<KeptDefault>* lines, QStringList* unkept,
                             QList<KeptList>* lists = nullptr);
