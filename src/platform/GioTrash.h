#pragma once

#include "platform/Trash.h"

// The freedesktop trash as GIO keeps it for file managers: the home trash for the home's
// volume, the volume's own .Trash-<uid> elsewhere, the original path recorded escaped.
// Volumes GIO keeps no trash on (system-internal mounts) are refused, not emptied.
class GioTrash final : public TrashCan {
 public:
  bool moveToTrash(const QString& path, QString* reason) override;
};
