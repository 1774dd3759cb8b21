#include "platform/GioTrash.h"

#include <QFile>

// GLib names struct members "signals", which Qt's keywords would turn into "public".
#undef signals
#include <gio/gio.h>

bool GioTrash::moveToTrash(const QString& path, QString* reason) {
  if (path.isEmpty()) {
    if (reason) *reason = QStringLiteral("No file given.");
    return false;
  }
  GFile* file = g_file_new_for_path(QFile::encodeName(path).constData());
  GError* error = nullptr;
  const bool moved = g_file_trash(file, nullptr, &error);
  if (!moved && reason) *reason = error ? QString::fromUtf8(error->message) : QString();
  g_clear_error(&error);
  g_object_unref(file);
  return moved;
}
