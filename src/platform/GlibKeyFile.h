#pragma once

#include <QByteArray>

// Whether GLib's key-file reader, with which GIO reads the desktop's lists of default
// applications, takes the text at all: it refuses a whole file for a single line it cannot
// place (a byte-order mark, a line that is neither a group, a key nor a comment, a key
// before the first group), and GIO then ignores every line of it.
bool glibReadsKeyFile(const QByteArray& text);
