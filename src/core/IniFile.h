#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The settings file's format: "[Section]" lines and "Key=Value" lines. Section and key
// names match without regard to case; the first section and the first key of a name win.
// Lines the format does not know (comments, blank lines, stray text) and lines the program
// leaves alone are kept byte for byte, also where they are not UTF-8. Lookups go through an
// index, so a large file costs one pass to read.
// Read: LF, CRLF and lone CR end a line; NUL bytes are dropped. Written: CRLF, set values UTF-8.
class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument parse(const QByteArray& bytes);

  // The value of the key, trimmed of blanks; nothing when the section or key is missing.
  std::optional<QString> value(const QString& section, const QString& key) const;
  // Replaces the key's value where it stands (the key keeps its spelling), or appends the
  // key at the end of its section, or the section at the end of the document. Line breaks
  // and NUL characters are removed from all three texts, so no value can add lines.
  void setValue(const QString& section, const QString& key, const QString& value);

  QByteArray serialize() const;

  // Every section and key a lookup can reach, in the order of the lines (for checks).
  struct Entry {
    QString section;
    QString key;
  };
  QList<Entry> entries() const;

 private:
  enum class LineKind { Other, Section, Key };
  // A line as it stands in the file: its bytes are written back unchanged (whatever their
  // encoding) until the program sets a value there.
  struct Line {
    LineKind kind = LineKind::Other;
    qsizetype from = 0;  // into source_, while size >= 0
    qsizetype size = -1;
    QByteArray own;  // a line the program wrote
  };
  struct Parsed {
    LineKind kind = LineKind::Other;
    QString name;   // section name or key, trimmed
    QString value;  // key lines only, trimmed
  };
  // A section's header line and the lines up to the next header; the lines before the first
  // header form a block of their own without one, whose keys no lookup reaches.
  struct Block {
    QList<Line> lines;
    QHash<QString, qsizetype> keys;  // folded key -> its first line
  };

  static Parsed parseLine(const QString& text);
  static QString folded(const QString& name);
  QByteArrayView bytesOf(const Line& line) const;
  Parsed parsed(const Line& line) const { return parseLine(QString::fromUtf8(bytesOf(line))); }
  // Appends a line to the last block (a header starts a new one) and indexes it.
  void append(Line line, const Parsed& parsed);
  const Block* findSection(const QString& section) const;

  QByteArray source_;  // the file as read, without NUL bytes and byte-order mark
  QList<Block> blocks_;
  QHash<QString, qsizetype> sections_;  // folded section name -> its first block
};

// Reads a whole settings file; an unreadable or missing file is an empty document.
IniDocument readIniFile(const QString& path);

// Reads a whole file and tells a missing one (nothing to lose: an empty document) from one
// that stands there but cannot be read, or whose reading fails midway: writing a document
// over such a file would throw away what it holds.
struct IniReadResult {
  enum class Status { Read, Missing, Unreadable };
  Status status = Status::Missing;
  IniDocument document;  // empty unless Read
  int errnoValue = 0;    // why it could not be read
};
IniReadResult readIniFileChecked(const QString& path);

// Writes the document through the checked writer: a failure (a full disk too) never leaves a
// half-written file, the old file stays, and the errno and its text come back.
struct IniWriteResult {
  bool ok = false;
  int errnoValue = 0;
  QString errorText;
};
IniWriteResult writeIniFile(const QString& path, const IniDocument& document);
