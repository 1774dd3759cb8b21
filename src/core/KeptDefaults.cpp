#include "core/KeptDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/MimeAppsList.h"

namespace {

const QString kDefaultsGroup = QStringLiteral("Default Applications");
const QString kCommonList = QStringLiteral("mimeapps.list");
const QString kDesktopListEnd = QStringLiteral("-mimeapps.list");

MimeAppsSource readSource(const QString& path, const QString& desktop, bool oldDefaults, bool own) {
  MimeAppsSource source{path, desktop, oldDefaults, own, true, {}};
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    source.readable = false;
    return source;
  }
  source.text = file.readAll();
  source.readable = file.error() == QFileDevice::NoError;
  if (!source.readable) source.text.clear();
  return source;
}

void readFolder(const QString& folder, bool dataFolder, bool own, QList<MimeAppsSource>* sources) {
  if (folder.isEmpty()) return;
  // Desktop names are matched lower-case, so a list with capitals is read by none.
  for (const QString& name :
       QDir(folder).entryList({QLatin1Char('*') + kDesktopListEnd}, QDir::AllEntries | QDir::System, QDir::Name)) {
    const QString desktop = name.chopped(kDesktopListEnd.size());
    if (desktop.isEmpty() || desktop != desktop.toLower()) continue;
    sources->append(readSource(folder + QLatin1Char('/') + name, desktop, false, own));
  }
  QStringList common{kCommonList};
  if (dataFolder) common << QStringLiteral("defaults.list");
  for (const QString& name : common) {
    const QString path = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
      sources->append(readSource(path, {}, name != kCommonList, own));
  }
}

bool readBy(const MimeAppsSource& source, const QString& desktop) {
  return source.desktop.isEmpty() || source.desktop == desktop;
}

QString listName(const QString& desktop) { return desktop.isEmpty() ? kCommonList : desktop + kDesktopListEnd; }

// The user's list for the desktop, added before every other list (empty) when it is not there yet.
MimeAppsSource& ownList(QList<MimeAppsSource>& sources, const QString& folder, const QString& desktop) {
  qsizetype at = 0;
  for (; at < sources.size() && sources[at].own; ++at)
    if (sources[at].desktop == desktop && !sources[at].oldDefaults) return sources[at];
  // A desktop's list is read before the common one of the same folder.
  if (!desktop.isEmpty()) at = 0;
  sources.insert(at, MimeAppsSource{folder + QLatin1Char('/') + listName(desktop), desktop, false, true, true, {}});
  return sources[at];
}

}  // namespace

QList<MimeAppsSource> readMimeAppsSources(const QStringList& configFolders, const QStringList& dataFolders) {
  QList<MimeAppsSource> sources;
  for (qsizetype i = 0; i < configFolders.size(); ++i) readFolder(configFolders[i], false, i == 0, &sources);
  for (const QString& folder : dataFolders)
    if (!folder.isEmpty()) readFolder(folder + QStringLiteral("/applications"), true, false, &sources);
  return sources;
}

QString gioDefaultApp(const QList<MimeAppsSource>& sources, const QString& desktop, const QString& type,
                      const InstalledApps& apps) {
  for (const MimeAppsSource& source : sources) {
    if (!readBy(source, desktop)) continue;
    for (const QString& id : mimeAppsDefaultIds(source.text, type))
      if (apps.installed(id)) return id;
  }
  return apps.fallback(type);
}

QString xdgMimeDefaultApp(const QList<MimeAppsSource>& sources, const QString& desktop, const QString& type,
                          const InstalledApps& apps) {
  for (const MimeAppsSource& source : sources) {
    if (!readBy(source, desktop) || source.oldDefaults) continue;
    const QString id = mimeAppsFirstLineId(source.text, type);
    if (!id.isEmpty() && apps.installed(id)) return id;
  }
  return {};
}

KeptDefaultsPlan planKeptDefaults(QList<MimeAppsSource> sources, const QString& userConfigFolder,
                                  const QStringList& types, const QString& ownId, const InstalledApps& apps) {
  // Every desktop with a list of its own anywhere; the others read the common lists only,
  // and those are looked after first, as what is written there is read by every desktop.
  QStringList desktops{QString()};
  for (const MimeAppsSource& source : sources)
    if (!source.desktop.isEmpty() && !desktops.contains(source.desktop)) desktops << source.desktop;

  KeptDefaultsPlan plan;
  QSet<QString> changed;
  for (const QString& type : types) {
    QStringList before;
    for (const QString& desktop : desktops) before << gioDefaultApp(sources, desktop, type, apps);
    for (qsizetype i = 0; i < desktops.size(); ++i) {
      const QString& app = before[i];
      // Nothing to keep where nothing else opens the type, or where the program already does.
      if (app.isEmpty() || app == ownId) continue;
      // A list names it for both readers: the program's entry changes nothing there.
      if (xdgMimeDefaultApp(sources, desktops[i], type, apps) == app &&
          gioDefaultApp(sources, desktops[i], type, {apps.installed, [](const QString&) { return QString(); }}) == app)
        continue;
      MimeAppsSource& list = ownList(sources, userConfigFolder, desktops[i]);
      if (!list.readable) {
        plan.unkept << type;
        break;
      }
      QList<MimeAppsLineChange> changes;
      list.text = mimeAppsWithDefaultFirst(list.text, type, app, &changes);
      changed.insert(list.path);
      for (const MimeAppsLineChange& change : changes)
        plan.lines << KeptDefault{listName(desktops[i]), kDefaultsGroup, type, change.value, change.original};
    }
  }
  for (const MimeAppsSource& source : sources)
    if (changed.contains(source.path)) plan.lists.append({source.path, source.text});
  return plan;
}

QByteArray keptDefaultsRecordText(const QString& title, const QList<KeptDefault>& lines, const QStringList& unkept) {
  QByteArray text = "# Default applications " + title.toUtf8() +
                    " named in the desktop's lists (list, group, type, value written, line replaced);\n"
                    "# taken back with its \"Open With\" entry. The types it leaves out of that entry follow.\n";
  for (const KeptDefault& line : lines) {
    text += "default\t" + line.list.toUtf8() + '\t' + line.group.toUtf8() + '\t' + line.type.toUtf8() + '\t' +
            line.value.toUtf8();
    if (!line.original.isEmpty()) text += '\t' + line.original;
    text += '\n';
  }
  for (const QString& type : unkept) text += "unkept\t" + type.toUtf8() + '\n';
  return text;
}

void parseKeptDefaultsRecord(const QByteArray& text, QList<KeptDefault>* lines, QStringList* unkept) {
  for (const QByteArray& line : text.split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    if (!line.contains('\t')) {
      // "type=app": the common list's lines, as earlier versions recorded them.
      const qsizetype equals = line.indexOf('=');
      if (equals > 0)
        lines->append(KeptDefault{kCommonList,
                                  kDefaultsGroup,
                                  QString::fromUtf8(line.left(equals)),
                                  QString::fromUtf8(line.mid(equals + 1)),
                                  {}});
      continue;
    }
    // The replaced line is the rest, whatever it holds.
    QList<QByteArray> fields;
    qsizetype from = 0;
    while (fields.size() < 5) {
      const qsizetype tab = line.indexOf('\t', from);
      if (tab < 0) break;
      fields << line.mid(from, tab - from);
      from = tab + 1;
    }
    fields << line.mid(from);
    if (fields[0] == "unkept" && fields.size() == 2) {
      *unkept << QString::fromUtf8(fields[1]);
    } else if (fields[0] == "default" && fields.size() >= 5 && !fields[1].contains('/')) {
      lines->append(KeptDefault{QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2]),
                                QString::fromUtf8(fields[3]), QString::fromUtf8(fields[4]), fields.value(5)});
    }
  }
}
