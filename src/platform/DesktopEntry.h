#pragma once

#include <QString>
#include <QStringList>

// freedesktop.org desktop entries (.desktop files): the launchers, menu entries and web
// links that stand in for shortcut files.

struct DesktopEntry {
  enum class Type { Application, Link };
  Type type = Type::Application;
  QString name;
  QString comment;
  QString icon;            // a theme icon name or an absolute path; empty: none
  QStringList exec;        // Application: the program and its arguments, as plain texts
  QString execFieldCode;   // Application: a field code put after them unquoted ("%F")
  QString workingDir;      // Application: Path=
  QString url;             // Link: the address
  QStringList mimeTypes;   // Application: the types it offers to open
  bool noDisplay = false;  // kept out of the menus (an "Open With" handler only)
};

// The Exec arguments that start a program file, in a form every desktop launches: the
// program itself, or, when its path holds a "%" (which an Exec line must double, so a
// launcher that looks for the program by its Exec text would not find it), the program
// started through env, or through sh when the path also holds a "=" (which env would take
// for a variable).
QStringList desktopProgramExec(const QString& programFile);

// One argument of an Exec line: quoted when it holds a reserved character (or is empty),
// with " ` $ \ escaped inside the quotes, and every % doubled.
QString desktopExecQuote(const QString& argument);
// The arguments of an Exec line, undoing desktopExecQuote (%% becomes %; field codes such
// as %f stay as they are). Works on the value after desktopStringUnescape.
QStringList desktopExecSplit(const QString& exec);

// A value of type string as it stands in the file: \ , line breaks, tabs and leading
// blanks escaped. desktopStringUnescape reverses it.
QString desktopStringEscape(const QString& value);
QString desktopStringUnescape(const QString& value);

// The whole file text, group "[Desktop Entry]".
QString desktopEntryText(const DesktopEntry& entry);
// The value of a key in the "[Desktop Entry]" group of a file text, unescaped; empty when
// the key is missing.
QString desktopEntryValue(const QString& fileText, const QString& key);
