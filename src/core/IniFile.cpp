/*
 * Reads, edits and writes the settings file while keeping untouched lines byte for byte. parse
 * cuts the cleaned bytes into lines that point back into source_, and append groups them into
 * blocks indexed by case-folded section and key names. value and setValue go through those
 * indexes, setValue writing lines that hold their own UTF-8 bytes, and serialize joins all lines
 * with CRLF. readIniFileChecked uses plain POSIX calls so a missing file can be told from an
 * unreadable one.
 */
#include "core/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>

#include "core/CheckedFileWrite.h"

namespace {
QString withoutLineBreaks(const QString& text) {
  QString out = text;
  out.remove(QChar(u'\r'));
  out.remove(QChar(u'\n'));
  out.remove(QChar(u'\0'));
  return out;
}

// The first line of a name is the one lookups find.
void keepFirst(QHash<QString, qsizetype>& index, const QString& name, qsizetype at) {
  if (!index.contains(name)) index.insert(name, at);
}
}  // namespace

QString IniDocument::folded(const QString& name) {
  // Code point by code point, as QString::compare folds without regard to case.
  QString out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    char32_t c = name[i].unicode();
    // A surrogate pair is joined into one code point first, so characters outside the Basic
    // Multilingual Plane fold as a whole; a lone surrogate is folded by itself.
    if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(name[i], name[i + 1]);
      ++i;
    }
    const char32_t f = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(f)) {
      out += QChar(QChar::highSurrogate(f));
      out += QChar(QChar::lowSurrogate(f));
    } else {
      out += QChar(char16_t(f));
    }
  }
  return out;
}

IniDocument::Parsed IniDocument::parseLine(const QString& text) {
  Parsed line;
  const QString trimmed = text.trimmed();
  // A leading "[" makes a header even without "]": "[Main" gives the section "Main", and "[A]x"
  // gives "A", dropping the rest.
  if (trimmed.startsWith(u'[')) {
    const qsizetype close = trimmed.indexOf(u']');
    line.kind = LineKind::Section;
    line.name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
    return line;
  }
  const qsizetype equals = trimmed.indexOf(u'=');
  // A line starting with "=" stays Other, for example "=x"; "a = b" gives the key "a" and the
  // value "b".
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

QByteArrayView IniDocument::bytesOf(const Line& line) const {
  // A negative size marks a line the program wrote, whose bytes live in own instead of source_.
  if (line.size < 0) return line.own;
  return QByteArrayView(source_).sliced(line.from, line.size);
}

void IniDocument::append(Line line, const Parsed& parsed) {
  line.kind = parsed.kind;
  if (parsed.kind == LineKind::Section || blocks_.isEmpty()) {
    blocks_.append(Block{});
    if (parsed.kind == LineKind::Section) keepFirst(sections_, folded(parsed.name), blocks_.size() - 1);
  }
  Block& block = blocks_.last();
  // Keys before the first header belong to no section.
  if (parsed.kind == LineKind::Key && block.lines.size() > 0 && block.lines.first().kind == LineKind::Section)
    keepFirst(block.keys, folded(parsed.name), block.lines.size());
  block.lines.append(std::move(line));
}

IniDocument IniDocument::parse(const QByteArray& bytes) {
  IniDocument document;
  // NUL cannot be written back, so the reader never sees it either.
  document.source_ = bytes;
  document.source_.removeIf([](char c) { return c == '\0'; });
  // Editors that save with a byte-order mark would otherwise hide the first section.
  while (document.source_.startsWith("\xef\xbb\xbf")) document.source_.remove(0, 3);
  const QByteArray& text = document.source_;
  qsizetype start = 0;
  const qsizetype size = text.size();
  while (start < size) {
    qsizetype end = start;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    Line line;
    line.from = start;
    line.size = end - start;
    document.append(std::move(line), parseLine(QString::fromUtf8(QByteArrayView(text).sliced(start, end - start))));
    // A CR followed directly by LF counts as one break, so "a\r\nb" gives two lines and "a\r\rb"
    // gives three, the middle one empty.
    if (end < size && text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ++end;
    // A final line break adds no empty line: "a\n" gives one line, because the loop ends once
    // start reaches size.
    start = end + 1;
  }
  return document;
}

const IniDocument::Block* IniDocument::findSection(const QString& section) const {
  const auto found = sections_.constFind(folded(section));
  return found == sections_.cend() ? nullptr : &blocks_[*found];
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
  const Block* block = findSection(section);
  if (!block) return std::nullopt;
  const auto found = block->keys.constFind(folded(key));
  if (found == block->keys.cend()) return std::nullopt;
  // The value is parsed again from the line's bytes, so a line set by setValue reads back the same
  // way as one read from the file.
  return parsed(block->lines[*found]).value;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
  // Section and key are trimmed after cleaning, so " Main " finds "Main". The value is left
  // untrimmed here; value() trims it when it is read.
  const QString cleanSection = withoutLineBreaks(section).trimmed();
  const QString cleanKey = withoutLineBreaks(key).trimmed();
  const QString cleanValue = withoutLineBreaks(value);
  const auto ownLine = [](const QString& text) {
    Line line;
    line.own = text.toUtf8();
    return line;
  };

  qsizetype blockIndex = -1;
  if (const auto found = sections_.constFind(folded(cleanSection)); found != sections_.cend()) blockIndex = *found;
  if (blockIndex < 0) {
    const QString header = u'[' + cleanSection + u']';
    append(ownLine(header), parseLine(header));
    blockIndex = blocks_.size() - 1;
  }
  Block& block = blocks_[blockIndex];
  if (const auto found = block.keys.constFind(folded(cleanKey)); found != block.keys.cend()) {
    Line& line = block.lines[*found];
    // The existing key keeps its spelling: setting "color" over "Color = red" writes "Color=blue",
    // and the spaces around "=" are lost.
    const QString text = parsed(line).name + u'=' + cleanValue;
    line = ownLine(text);
    line.kind = LineKind::Key;
    return;
  }
  // After the section's last non-blank line, so blank lines before the next section stay.
  // Only blank lines follow there, so no indexed key moves.
  qsizetype insertAt = block.lines.size();
  while (insertAt > 1 && QString::fromUtf8(bytesOf(block.lines[insertAt - 1])).trimmed().isEmpty()) --insertAt;
  const QString text = cleanKey + u'=' + cleanValue;
  const Parsed line = parseLine(text);
  Line inserted = ownLine(text);
  // A key that looks like a header would start a section only once the file is read again.
  inserted.kind = line.kind == LineKind::Section ? LineKind::Other : line.kind;
  // The index uses the name the line parses to, which differs from cleanKey when the key holds
  // "=": key "a=b" with value "c" is indexed as "a".
  if (line.kind == LineKind::Key) keepFirst(block.keys, folded(line.name), insertAt);
  block.lines.insert(insertAt, std::move(inserted));
}

QByteArray IniDocument::serialize() const {
  qsizetype total = 0;
  for (const Block& block : blocks_)
    for (const Line& line : block.lines) total += bytesOf(line).size() + 2;
  QByteArray out;
  out.reserve(total);
  for (const Block& block : blocks_)
    for (const Line& line : block.lines) {
      out.append(bytesOf(line));
      out += "\r\n";
    }
  return out;
}

QList<IniDocument::Entry> IniDocument::entries() const {
  // Only the keys a lookup can reach: a repeated section is hidden behind its first one.
  QList<Entry> out;
  for (qsizetype b = 0; b < blocks_.size(); ++b) {
    const Block& block = blocks_[b];
    // The headerless block has no section to report, so it is skipped.
    if (block.lines.isEmpty() || block.lines.first().kind != LineKind::Section) continue;
    const QString section = parsed(block.lines.first()).name;
    if (sections_.value(folded(section), -1) != b) continue;
    for (qsizetype k = 1; k < block.lines.size(); ++k)
      if (block.lines[k].kind == LineKind::Key) out.append({section, parsed(block.lines[k]).name});
  }
  return out;
}

IniDocument readIniFile(const QString& path) { return readIniFileChecked(path).document; }

IniReadResult readIniFileChecked(const QString& path) {
  IniReadResult result;
  const auto unreadable = [&](int error) {
    result.status = IniReadResult::Status::Unreadable;
    // A failure without an errno still reports EIO, so errnoValue is never 0 for Unreadable.
    result.errnoValue = error ? error : EIO;
    return result;
  };
  // Non-blocking, so that a pipe at the path cannot hold the program at the open.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // A path through a file is no folder: no settings file can stand there either.
    if (errno == ENOENT || errno == ENOTDIR) return result;
    return unreadable(errno);
  }
  // The guard closes fd on every return below, including the error paths.
  const auto closing = qScopeGuard([fd] { ::close(fd); });
  struct stat info {};
  if (::fstat(fd, &info) != 0) return unreadable(errno);
  if (S_ISDIR(info.st_mode)) return unreadable(EISDIR);
  // Devices, sockets and pipes are refused with EINVAL, so only a regular file is read to its end.
  if (!S_ISREG(info.st_mode)) return unreadable(EINVAL);
  QByteArray bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // The file is read to its end in 64 KiB chunks. EINTR retries the read; any other error
    // discards what was read and reports Unreadable.
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return unreadable(errno);
    }
    bytes.append(buffer, got);
  }
  result.status = IniReadResult::Status::Read;
  result.document = IniDocument::parse(bytes);
  return result;
}

IniWriteResult writeIniFile(const QString& path, const IniDocument& document) {
  IniWriteResult result;
  result.errnoValue = writeWholeFileChecked(path, document.serialize());
  result.ok = result.errnoValue == 0;
  if (!result.ok) result.errorText = QString::fromLocal8Bit(std::strerror(result.errnoValue));
  return result;
}
