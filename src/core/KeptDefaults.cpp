#include "core/KeptDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <memory>

#include "core/MimeAppsList.h"
#include "platform/GlibKeyFile.h"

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
  source.refused = source.readable && !glibReadsKeyFile(source.text);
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

QString folderOf(const MimeAppsSource& source) { return source.path.left(source.path.lastIndexOf(QLatin1Char('/'))); }

// The lists as a desktop setting reads them: in each folder, the list of each of its names in
// turn, then the lists of every desktop.
QList<const MimeAppsSource*> listsReadBy(const QList<MimeAppsSource>& sources, const QStringList& desktops) {
  QList<const MimeAppsSource*> read;
  for (qsizetype first = 0; first < sources.size();) {
    const QString folder = folderOf(sources[first]);
    qsizetype end = first + 1;
    while (end < sources.size() && folderOf(sources[end]) == folder) ++end;
    for (const QString& desktop : desktops)
      for (qsizetype i = first; i < end; ++i)
        if (sources[i].desktop == desktop) read << &sources[i];
    for (qsizetype i = first; i < end; ++i)
      if (sources[i].desktop.isEmpty()) read << &sources[i];
    first = end;
  }
  return read;
}

QString listName(const QString& desktop) { return desktop.isEmpty() ? kCommonList : desktop + kDesktopListEnd; }

// The user's list for the desktop, added to the user's folder (empty) when it is not there yet.
MimeAppsSource& ownList(QList<MimeAppsSource>& sources, const QString& folder, const QString& desktop) {
  qsizetype at = 0;
  for (; at < sources.size() && sources[at].own; ++at)
    if (sources[at].desktop == desktop && !sources[at].oldDefaults) return sources[at];
  // A desktop's list is read before the common one of the same folder.
  if (!desktop.isEmpty()) at = 0;
  MimeAppsSource made{folder + QLatin1Char('/') + listName(desktop), desktop, false, true, true, {}};
  made.exists = false;
  sources.insert(at, made);
  return sources[at];
}

// The desktop settings whose answers are kept: no desktop first, then each name alone, then
// the session's own setting when it has several names; a line written for one is read
// before those of the settings earlier in this order only by settings sharing a name with it.
// After them come the pairs of names with a list of their own, which another session may
// set (as Ubuntu's sets "ubuntu:GNOME"): kept where that changes none of the others.
struct KeptSettings {
  QList<QStringList> settings;
  qsizetype required = 0;  // the first ones, which must all be kept
};

KeptSettings keptSettings(const QList<MimeAppsSource>& sources, const QStringList& session) {
  KeptSettings kept{{QStringList()}};
  const auto add = [&](const QStringList& setting) {
    if (!kept.settings.contains(setting)) kept.settings << setting;
  };
  QStringList listed;
  for (const MimeAppsSource& source : sources)
    if (!source.desktop.isEmpty() && !listed.contains(source.desktop)) listed << source.desktop;
  for (const QString& name : listed + session) add({name});
  if (session.size() > 1) add(session);
  kept.required = kept.settings.size();
  for (const QString& first : listed)
    for (const QString& second : listed)
      if (first != second) add({first, second});
  return kept;
}

// What the lists name for one type, each text read once: a plan asks the same lists again
// and again.
struct ListReadings {
  QString type;
  QHash<QByteArray, QStringList> gio = {};
  QHash<QByteArray, QString> xdgMime = {};
};

QString gioAnswer(const QList<MimeAppsSource>& sources, const QStringList& desktops, const InstalledApps& apps,
                  ListReadings& readings) {
  for (const MimeAppsSource* source : listsReadBy(sources, desktops)) {
    if (source->refused) continue;
    auto ids = readings.gio.constFind(source->text);
    if (ids == readings.gio.cend())
      ids = readings.gio.insert(source->text, mimeAppsDefaultIds(source->text, readings.type));
    for (const QString& id : *ids)
      if (apps.installed(id)) return id;
  }
  return apps.fallback(readings.type);
}

QString xdgMimeAnswer(const QList<MimeAppsSource>& sources, const QStringList& desktops, const InstalledApps& apps,
                      ListReadings& readings) {
  for (const MimeAppsSource* source : listsReadBy(sources, desktops)) {
    if (source->oldDefaults) continue;
    auto id = readings.xdgMime.constFind(source->text);
    if (id == readings.xdgMime.cend())
      id = readings.xdgMime.insert(source->text, mimeAppsFirstLineId(source->text, readings.type));
    if (!id->isEmpty() && apps.installed(*id)) return *id;
  }
  return {};
}

// The applications as the plan asks about them, each asked once.
InstalledApps remembered(const InstalledApps& apps) {
  auto installed = std::make_shared<QHash<QString, bool>>();
  auto fallbacks = std::make_shared<QHash<QString, QString>>();
  return {[apps, installed](const QString& id) {
            auto known = installed->constFind(id);
            if (known == installed->cend()) known = installed->insert(id, apps.installed(id));
            return *known;
          },
          [apps, fallbacks](const QString& type) {
            auto known = fallbacks->constFind(type);
            if (known == fallbacks->cend()) known = fallbacks->insert(type, apps.fallback(type));
            return *known;
          }};
}

}  // namespace

QList<MimeAppsSource> readMimeAppsSources(const QStringList& configFolders, const QStringList& dataFolders) {
  QList<MimeAppsSource> sources;
  for (qsizetype i = 0; i < configFolders.size(); ++i) readFolder(configFolders[i], false, i == 0, &sources);
  for (const QString& folder : dataFolders)
    if (!folder.isEmpty()) readFolder(folder + QStringLiteral("/applications"), true, false, &sources);
  return sources;
}

QStringList currentDesktopNames(const QString& value) {
  static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]+$"));
  QStringList names;
  for (const QString& name : value.split(QLatin1Char(':')))
    if (valid.match(name).hasMatch() && !names.contains(name.toLower())) names << name.toLower();
  return names;
}

QString gioDefaultApp(const QList<MimeAppsSource>& sources, const QStringList& desktops, const QString& type,
                      const InstalledApps& apps) {
  ListReadings readings{type};
  return gioAnswer(sources, desktops, apps, readings);
}

QString xdgMimeDefaultApp(const QList<MimeAppsSource>& sources, const QStringList& desktops, const QString& type,
                          const InstalledApps& apps) {
  ListReadings readings{type};
  return xdgMimeAnswer(sources, desktops, apps, readings);
}

KeptDefaultsPlan planKeptDefaults(QList<MimeAppsSource> sources, const QString& userConfigFolder,
                                  const QStringList& types, const QString& ownId, const InstalledApps& apps,
                                  const QStringList& sessionDesktops) {
  const KeptSettings kept = keptSettings(sources, sessionDesktops);
  const QList<QStringList>& settings = kept.settings;
  const InstalledApps known = remembered(apps);
  const InstalledApps listsOnly{known.installed, [](const QString&) { return QString(); }};
  const QList<MimeAppsSource> untouched = sources;

  KeptDefaultsPlan plan;
  QSet<QString> changed;
  for (const QString& type : types) {
    ListReadings readings{type};
    QStringList before;
    for (const QStringList& setting : settings) before << gioAnswer(sources, setting, known, readings);
    // Once the entry offers the type it opens it wherever no list names an installed
    // application; a setting keeps its answer when a list names it for both readers.
    const auto keeps = [&](const QList<MimeAppsSource>& lists, qsizetype i) {
      const QString& app = before[i];
      return app.isEmpty() || app == ownId ||
             (xdgMimeAnswer(lists, settings[i], known, readings) == app &&
              gioAnswer(lists, settings[i], listsOnly, readings) == app);
    };
    QList<MimeAppsSource> written = sources;
    QList<KeptDefault> lines;
    QList<bool> held;  // by setting, whether it answers as before with the lines so far
    bool keptAll = true;
    for (qsizetype i = 0; i < settings.size() && keptAll; ++i) {
      held << keeps(written, i);
      if (held[i]) continue;
      // The user's lists this setting reads, in its order; none of the settings before it
      // that answer as before may change.
      for (const QString& desktop : settings[i] + QStringList{QString()}) {
        QList<MimeAppsSource> tried = written;
        MimeAppsSource& list = ownList(tried, userConfigFolder, desktop);
        if (!list.readable || list.refused) continue;
        QList<MimeAppsLineChange> changes;
        list.text = mimeAppsWithDefaultFirst(list.text, type, before[i], &changes);
        bool others = keeps(tried, i);
        for (qsizetype j = 0; j < i && others; ++j) others = !held[j] || keeps(tried, j);
        if (!others) continue;
        written = tried;
        for (const MimeAppsLineChange& change : changes)
          lines << KeptDefault{listName(desktop), kDefaultsGroup, type, change.value, change.original};
        held[i] = true;
        break;
      }
      keptAll = held[i] || i >= kept.required;
    }
    if (!keptAll) {
      plan.unkept << type;
      continue;
    }
    sources = written;
    plan.lines << lines;
    for (const KeptDefault& line : lines) changed.insert(userConfigFolder + QLatin1Char('/') + line.list);
  }
  for (const MimeAppsSource& source : sources) {
    if (!source.own || !changed.contains(source.path)) continue;
    plan.lists.append({source.path, source.text});
    KeptList before;
    before.list = QFileInfo(source.path).fileName();
    before.created = !source.exists;
    QByteArray original;
    for (const MimeAppsSource& was : untouched)
      if (was.path == source.path) original = was.text;
    before.groupAdded = !mimeAppsHasDefaultsGroup(original);
    if (before.groupAdded) before.groupLead = mimeAppsGroupLead(original);
    plan.before << before;
  }
  return plan;
}

QByteArray keptDefaultsTakenBack(QByteArray text, const QList<KeptDefault>& lines, const KeptList* before) {
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    const KeptDefault& line = lines[i];
    if (!line.original.isEmpty())
      text = mimeAppsWithLineRestored(text, line.type, line.value, line.original);
    else if (before)
      text = mimeAppsWithoutDefaultLine(text, line.type, line.value);
    else
      text = mimeAppsWithoutDefault(text, line.type, line.value);
  }
  if (before && before->groupAdded) text = mimeAppsWithoutAddedGroup(text, before->groupLead);
  return text;
}

QByteArray keptDefaultsRecordText(const QString& title, const QList<KeptDefault>& lines, const QStringList& unkept,
                                  const QList<KeptList>& lists) {
  QByteArray text = "# Default applications " + title.toUtf8() +
                    " named in the desktop's lists (list, group, type, value written, line replaced);\n"
                    "# taken back with its \"Open With\" entry. How each list stood before (list, created or\n"
                    "# existed, line breaks put before the defaults group it added, - if none was added) and\n"
                    "# the types it leaves out of that entry follow.\n";
  for (const KeptDefault& line : lines) {
    text += "default\t" + line.list.toUtf8() + '\t' + line.group.toUtf8() + '\t' + line.type.toUtf8() + '\t' +
            line.value.toUtf8();
    if (!line.original.isEmpty()) text += '\t' + line.original;
    text += '\n';
  }
  for (const KeptList& list : lists)
    text += "list\t" + list.list.toUtf8() + (list.created ? "\tcreated\t" : "\texisted\t") +
            (list.groupAdded ? QByteArray::number(list.groupLead.size()) : QByteArray("-")) + '\n';
  for (const QString& type : unkept) text += "unkept\t" + type.toUtf8() + '\n';
  return text;
}

void parseKeptDefaultsRecord(const QByteArray& text, QList<KeptDefault>* lines, QStringList* unkept,
                             QList<KeptList>* lists) {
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
    } else if (fields[0] == "list" && fields.size() == 4 && !fields[1].contains('/')) {
      bool counted = false;
      const int lineBreaks = fields[3].toInt(&counted);
      // The lead is nothing but line breaks, at most a missing one and a blank line.
      if (lists && (fields[3] == "-" || (counted && lineBreaks >= 0 && lineBreaks <= 2)))
        lists->append(KeptList{QString::fromUtf8(fields[1]), fields[2] == "created", counted,
                               QByteArray(counted ? lineBreaks : 0, '\n')});
    } else if (fields[0] == "default" && fields.size() >= 5 && !fields[1].contains('/')) {
      lines->append(KeptDefault{QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2]),
                                QString::fromUtf8(fields[3]), QString::fromUtf8(fields[4]), fields.value(5)});
    }
  }
}
