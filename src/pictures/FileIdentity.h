#pragma once

#include <QString>
#include <QtGlobal>

// What tells one version of a file from another without reading it: the device and inode
// it lives on, its size and its modification time to the nanosecond. A file replaced
// under the same name, rewritten or deleted no longer has the identity it had.
struct FileIdentity {
  bool known = false;
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = 0;
  qint64 modifiedSeconds = 0;
  qint64 modifiedNanoseconds = 0;

  // The identity of an open file, by its descriptor; unknown when it cannot be read.
  static FileIdentity ofOpenFile(int descriptor);
  // The identity of the file a path names (through links), looked up without opening it,
  // so a named pipe cannot block the look; unknown when there is none.
  static FileIdentity ofPath(const QString& path);

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
