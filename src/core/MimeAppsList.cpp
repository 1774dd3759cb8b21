#include "core/MimeAppsList.h"

#include <QList>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace {

const QByteArray kDefaultsGroup = "[Default Applications]";

// Leading blanks are no part of a line, as the desktop's own reader takes it.
QByteArray content(const QByteArray& line) { return line.trimmed(); }

bool isGroupHeader(const QByteArray& line) {
  const QByteArray text = content(line);
  return text.startsWith('[') && text.endsWith(']');
}

// The key and value of a "key=value" line, blanks around the "=" taken away; false for
// other lines.
bool splitEntry(const QByteArray& line, QByteArray* key, QByteArray* value) {
  const QByteArray text = content(line);
  if (text.isEmpty() || text.startsWith('#') || text.startsWith('[')) return false;
  const qsizetype equals = text.indexOf('=');
  if (equals <= 0) return false;
  *key = text.left(equals).trimmed();
  *value = text.mid(equals + 1).trimmed();
  return true;
}

// The lines, the last one empty when the text ends with a line break; joined with "\n" they
// give the text back byte for byte.
QList<QByteArray> linesOf(const QByteArray& text) { return text.split('\n'); }

QByteArray textOf(const QList<QByteArray>& lines) { return lines.join('\n'); }

// One past the last line of the group whose header stands at the index.
qsizetype groupEnd(const QList<QByteArray>& lines, qsizetype header) {
  qsizetype end = header + 1;
  while (end < lines.size() && !isGroupHeader(lines[end])) ++end;
  return end;
}

bool isDefaultsHeader(const QByteArray& line) { return content(line) == kDefaultsGroup; }

// The name the MIME database gives the type, an alias read as the type it stands for;
// GIO files every list's lines under that name.
QString canonicalType(const QString& name) {
  static const QMimeDatabase database;
  const QMimeType type = database.mimeTypeForName(name);
  return type.isValid() ? type.name() : name;
}

// A value as a list of one or more: blanks and a closing ";" make no difference.
QByteArray plainValue(QByteArray value) {
  value = value.trimmed();
  if (value.endsWith(';')) value.chop(1);
  return value;
}

// Calls visit(line, key, value) for each "key=value" line of the default applications
// group, the line itself open to change; a visit that returns false ends the walk.
template <typename Visit>
void forEachDefaultsEntry(QList<QByteArray>& lines, Visit visit) {
  bool inDefaults = false;
  for (QByteArray& line : lines) {
    if (isGroupHeader(line)) {
      inDefaults = isDefaultsHeader(line);
      continue;
    }
    QByteArray key, value;
    if (inDefaults && splitEntry(line, &key, &value) && !visit(line, key, value)) return;
  }
}

}  // namespace

QString userMimeAppsListPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/mimeapps.list");
}

bool mimeAppsNamesDefault(const QByteArray& text, const QString& mimeType) {
  const QByteArray type = mimeType.toUtf8();
  QList<QByteArray> lines = linesOf(text);
  bool named = false;
  forEachDefaultsEntry(lines, [&](QByteArray&, const QByteArray& key, const QByteArray&) {
    named = key == type;
    return !named;
  });
  return named;
}

QByteArray mimeAppsWithDefault(const QByteArray& text, const QString& mimeType, const QString& app) {
  const QByteArray entry = mimeType.toUtf8() + '=' + app.toUtf8();
  QList<QByteArray> lines = linesOf(text);
  for (qsizetype header = 0; header < lines.size(); ++header) {
    if (!isDefaultsHeader(lines[header])) continue;
    // After the group's last line, so the blank line that parts it from the next stays.
    qsizetype at = groupEnd(lines, header);
    while (at > header + 1 && content(lines[at - 1]).isEmpty()) --at;
    lines.insert(at, entry);
    return textOf(lines);
  }
  return text + mimeAppsGroupLead(text) + kDefaultsGroup + '\n' + entry + '\n';
}

bool mimeAppsHasDefaultsGroup(const QByteArray& text) {
  const QList<QByteArray> lines = linesOf(text);
  return std::any_of(lines.begin(), lines.end(), isDefaultsHeader);
}

QByteArray mimeAppsGroupLead(const QByteArray& text) {
  QByteArray lead;
  if (!text.isEmpty() && !text.endsWith('\n')) lead += '\n';
  if (!content(text).isEmpty()) lead += '\n';
  return lead;
}

QByteArray mimeAppsWithoutAddedGroup(const QByteArray& text, const QByteArray& lead) {
  const QByteArray added = lead + kDefaultsGroup + '\n';
  if (!text.endsWith(added)) return text;
  // The header stood at the start of a line, or it is not the one added.
  const QByteArray rest = text.chopped(added.size());
  return lead.isEmpty() && !rest.isEmpty() && !rest.endsWith('\n') ? text : rest;
}

QByteArray mimeAppsWithoutDefaultLine(const QByteArray& text, const QString& mimeType, const QString& app) {
  const QByteArray type = mimeType.toUtf8();
  const QByteArray name = app.toUtf8();
  QList<QByteArray> lines = linesOf(text);
  bool inDefaults = false;
  for (qsizetype i = 0; i < lines.size();) {
    QByteArray key, value;
    if (isGroupHeader(lines[i]))
      inDefaults = isDefaultsHeader(lines[i]);
    else if (inDefaults && splitEntry(lines[i], &key, &value) && key == type && plainValue(value) == name) {
      lines.removeAt(i);
      continue;
    }
    ++i;
  }
  return textOf(lines);
}

QByteArray mimeAppsWithoutDefault(const QByteArray& text, const QString& mimeType, const QString& app) {
  const QByteArray type = mimeType.toUtf8();
  const QByteArray name = app.toUtf8();
  QList<QByteArray> lines = linesOf(text);
  qsizetype header = 0;
  while (header < lines.size()) {
    if (!isDefaultsHeader(lines[header])) {
      ++header;
      continue;
    }
    bool removed = false;
    for (qsizetype i = groupEnd(lines, header) - 1; i > header; --i) {
      QByteArray key, value;
      if (!splitEntry(lines[i], &key, &value) || key != type) continue;
      // One application named as a list of one is the same default.
      if (value.endsWith(';')) value.chop(1);
      if (value != name) continue;
      lines.removeAt(i);
      removed = true;
    }
    const qsizetype end = groupEnd(lines, header);
    bool empty = true;
    for (qsizetype i = header + 1; i < end && empty; ++i) empty = content(lines[i]).isEmpty();
    if (!removed || !empty) {
      header = end;
      continue;
    }
    // The group held nothing else: it goes, and at the end of the text the blank line that
    // parted it from the group before goes with it; the final line break stays.
    const bool atEnd = end == lines.size();
    qsizetype stop = end;
    if (atEnd && stop > header + 1 && lines.last().isEmpty()) --stop;
    lines.remove(header, stop - header);
    if (atEnd && header > 0 && header < lines.size() && content(lines[header - 1]).isEmpty()) {
      lines.removeAt(header - 1);
      --header;
    }
  }
  return textOf(lines);
}

QStringList mimeAppsDefaultIds(const QByteArray& text, const QString& mimeType) {
  const QString wanted = canonicalType(mimeType);
  // Each key keeps its last value; keys standing for the same type add up in their order.
  QList<std::pair<QByteArray, QByteArray>> values;
  QList<QByteArray> lines = linesOf(text);
  forEachDefaultsEntry(lines, [&](QByteArray&, const QByteArray& key, const QByteArray& value) {
    if (canonicalType(QString::fromUtf8(key)) != wanted) return true;
    auto known = std::find_if(values.begin(), values.end(), [&](const auto& pair) { return pair.first == key; });
    if (known == values.end())
      values.append({key, value});
    else
      known->second = value;
    return true;
  });
  QStringList ids;
  for (const auto& pair : values)
    for (const QByteArray& id : pair.second.split(';'))
      if (!id.trimmed().isEmpty() && !ids.contains(QString::fromUtf8(id.trimmed())))
        ids << QString::fromUtf8(id.trimmed());
  return ids;
}

QString mimeAppsFirstLineId(const QByteArray& text, const QString& mimeType) {
  // Read as xdg-mime's awk reads it: headers and keys only where a line begins with them.
  const QByteArray prefix = mimeType.toUtf8() + '=';
  bool inDefaults = false;
  for (const QByteArray& line : linesOf(text)) {
    if (line.startsWith(kDefaultsGroup))
      inDefaults = true;
    else if (line.startsWith('['))
      inDefaults = false;
    else if (inDefaults && line.startsWith(prefix))
      return QString::fromUtf8(line.mid(prefix.size()).split(';').front());
  }
  return {};
}

QByteArray mimeAppsWithDefaultFirst(const QByteArray& text, const QString& mimeType, const QString& app,
                                    QList<MimeAppsLineChange>* changes) {
  const QByteArray type = mimeType.toUtf8();
  const QByteArray name = app.toUtf8();
  QList<QByteArray> lines = linesOf(text);
  bool found = false;
  forEachDefaultsEntry(lines, [&](QByteArray& line, const QByteArray& key, const QByteArray& value) {
    if (key != type) return true;
    found = true;
    // Written plainly, so that a reader matching the line's start finds it too.
    const QByteArray first = value.split(';').front().trimmed();
    const QByteArray written = first == name ? value : value.isEmpty() ? name : name + ';' + value;
    const QByteArray replacement = type + '=' + written;
    if (replacement != line) {
      changes->append({QString::fromUtf8(written), line});
      line = replacement;
    }
    return true;
  });
  if (found) return textOf(lines);
  changes->append({app, {}});
  return mimeAppsWithDefault(text, mimeType, app);
}

QByteArray mimeAppsWithLineRestored(const QByteArray& text, const QString& mimeType, const QString& written,
                                    const QByteArray& original) {
  const QByteArray type = mimeType.toUtf8();
  const QByteArray value = plainValue(written.toUtf8());
  QList<QByteArray> lines = linesOf(text);
  forEachDefaultsEntry(lines, [&](QByteArray& line, const QByteArray& key, const QByteArray& current) {
    if (key == type && plainValue(current) == value) line = original;
    return true;
  });
  return textOf(lines);
}
