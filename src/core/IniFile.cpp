#include "core/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

namespace {
QString withoutLineBreaks(const QString& text) {
  QString out = text;
  out.remove(QChar(u'\r'));
  out.remove(QChar(u'\n'));
  out.remove(QChar(u'\0'));
  return out;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

IniDocument::Line IniDocument::classify(const QString& text) {
  Line line;
  line.text = text;
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(u'[')) {
    const qsizetype close = trimmed.indexOf(u']');
    line.kind = LineKind::Section;
    line.name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
    return line;
  }
  const qsizetype equals = trimmed.indexOf(u'=');
  if (equals > 0) {
    const QString key = trimmed.left(equals).trimmed();
    if (!key.isEmpty()) {
      line.kind = LineKind::Key;
      line.name = key;
      line.value = trimmed.mid(equals + 1).trimmed();
    }
  }
  return line;
}

IniDocument IniDocument::parse(const QByteArray& bytes) {
  IniDocument document;
  // NUL cannot be written back, so the reader never sees it either.
  QString text = QString::fromUtf8(bytes).remove(QChar(u'\0'));
  // Editors that save with a byte-order mark would otherwise hide the first section.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  qsizetype start = 0;
  const qsizetype size = text.size();
  while (start < size) {
    qsizetype end = start;
    while (end < size && text[end] != u'\n' && text[end] != u'\r') ++end;
    document.lines_.append(classify(text.mid(start, end - start)));
    if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
  return document;
}

int IniDocument::findSection(const QString& section) const {
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == LineKind::Section && sameName(lines_[i].name, section)) return i;
  return -1;
}

int IniDocument::findKey(int sectionLine, const QString& key) const {
  for (int i = sectionLine + 1; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::Section) break;
    if (lines_[i].kind == LineKind::Key && sameName(lines_[i].name, key)) return i;
  }
  return -1;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
  const int sectionLine = findSection(section);
  if (sectionLine < 0) return std::nullopt;
  const int keyLine = findKey(sectionLine, key);
  if (keyLine < 0) return std::nullopt;
  return lines_[keyLine].value;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
  const QString cleanSection = withoutLineBreaks(section).trimmed();
  const QString cleanKey = withoutLineBreaks(key).trimmed();
  const QString cleanValue = withoutLineBreaks(value);

  int sectionLine = findSection(cleanSection);
  if (sectionLine < 0) {
    lines_.append(classify(u'[' + cleanSection + u']'));
    sectionLine = int(lines_.size()) - 1;
  }
  const int keyLine = findKey(sectionLine, cleanKey);
  if (keyLine >= 0) {
    lines_[keyLine] = classify(lines_[keyLine].name + u'=' + cleanValue);
    return;
  }
  // After the section's last non-blank line, so blank lines before the next section stay.
  int insertAt = sectionLine + 1;
  for (int i = sectionLine + 1; i < lines_.size() && lines_[i].kind != LineKind::Section; ++i)
    if (!lines_[i].text.trimmed().isEmpty()) insertAt = i + 1;
  lines_.insert(insertAt, classify(cleanKey + u'=' + cleanValue));
}

QByteArray IniDocument::serialize() const {
  QByteArray out;
  for (const Line& line : lines_) {
    out += line.text.toUtf8();
    out += "\r\n";
  }
  return out;
}

QList<IniDocument::Entry> IniDocument::entries() const {
  // Only the keys a lookup can reach: a repeated section is hidden behind its first one.
  QList<Entry> out;
  for (int i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != LineKind::Section || findSection(lines_[i].name) != i) continue;
    for (int k = i + 1; k < lines_.size() && lines_[k].kind != LineKind::Section; ++k)
      if (lines_[k].kind == LineKind::Key) out.append({lines_[i].name, lines_[k].name});
  }
  return out;
}

IniDocument readIniFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return IniDocument::parse(file.readAll());
}

IniWriteResult writeIniFile(const QString& path, const IniDocument& document) {
  QSaveFile file(path);
  IniWriteResult result;
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) {
    result.errnoValue = errno ? errno : EACCES;
    result.errorText = file.errorString();
    return result;
  }
  const QByteArray bytes = document.serialize();
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    result.errnoValue = errno ? errno : EIO;
    result.errorText = file.errorString();
    file.cancelWriting();
    return result;
  }
  result.ok = true;
  return result;
}
