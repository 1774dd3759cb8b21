#pragma once

#include <QString>

// The desktop's trash, where a file goes so that any file manager can bring it back.
class TrashCan {
 public:
  virtual ~TrashCan() = default;
  // Moves the file, link or folder into the trash that belongs to its volume; true when it
  // went. Otherwise the file stays where it is and reason, when given, says why in words
  // for the user.
  virtual bool moveToTrash(const QString& path, QString* reason) = 0;
};
