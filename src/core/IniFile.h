#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The settings file's format: "[Section]" lines and "Key=Value" lines. Section and key
// names match without regard to case; the first section and the first key of a name win.
// Lines the format does not know (comments, blank lines, stray text) are kept as they are.
// Read: LF, CRLF and lone CR end a line. Written: CRLF, UTF-8.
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
  struct Line {
    LineKind kind = LineKind::Other;
    QString text;   // the line as it stands
    QString name;   // section name or key, trimmed
    QString value;  // key lines only, trimmed
  };
  // Index of the section's header line, or -1.
  int findSection(const QString& section) const;
  // Index of the key's line within the section starting at sectionLine, or -1.
  int findKey(int sectionLine, const QString& key) const;
  static Line classify(const QString& text);

  QList<Line> lines_;
};

// Reads a whole settings file; an unreadable or missing file is an empty document.
IniDocument readIniFile(const QString& path);

// Writes the document to a temporary file beside the target and renames it over the target,
// so a failure never leaves a half-written file. Returns the errno-style failure text on
// failure through the out parameter.
struct IniWriteResult {
  bool ok = false;
  int errnoValue = 0;
  QString errorText;
};
IniWriteResult writeIniFile(const QString& path, const IniDocument& document);
