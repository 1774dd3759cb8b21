#pragma once

#include <QString>
#include <QStringList>

// A regular-expression object with the flags of the scripting engine the program has
// always used: off, matching is case-sensitive, Execute and Replace act on the first match
// only, and "^"/"$" anchor at the whole text; on, every match counts, letter case is
// ignored and "^"/"$" also match next to line breaks.
class VbRegExp {
 public:
  QString Pattern;
  bool Global = false;
  bool IgnoreCase = false;
  bool Multiline = false;

  bool Test(const QString& text) const;
  // The matched texts: the first only, or all with Global.
  QStringList Execute(const QString& text) const;
  // Replaces the first match, or all with Global. "$1".."$9" in the replacement name groups.
  QString Replace(const QString& text, const QString& replacement) const;
};

// The program's one shared object: created on first use, never replaced. The web image
// scanner turns its flags on when its window loads.
VbRegExp& objRegExp();
