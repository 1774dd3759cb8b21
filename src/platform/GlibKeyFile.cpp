/*
 * Asks GLib to load the text into a throwaway key file and reports only whether that succeeded.
 */
#include "platform/GlibKeyFile.h"

#include <glib.h>

bool glibReadsKeyFile(const QByteArray& text) {
  GKeyFile* file = g_key_file_new();
  const bool read =
      g_key_file_load_from_data(file, text.constData(), gsize(text.size()), G_KEY_FILE_NONE, nullptr) != FALSE;
  g_key_file_free(file);
  return read;
}
