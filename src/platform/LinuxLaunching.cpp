/*
 * Starts programs and desktop applications through GIO and D-Bus, and asks GIO which application
 * handles a file, scheme or MIME type. Every address passes through uriOf before it reaches GIO,
 * and an empty result there makes the caller fail. entryFileOf turns a handler object into the
 * path of its desktop entry and releases it. Each GIO object taken here is unreferenced on every
 * return path, and GError details are cleared and dropped, so callers see only true, false or an
 * empty result.
 */
#include "platform/LinuxLaunching.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <vector>

// GLib names struct members "signals", which Qt's keywords would turn into "public".
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace {

// A local file goes over by its bytes on disk, so any name reaches the application as it
// is spelt; everything else by its encoded address.
QByteArray uriOf(const QUrl& url) {
  if (!url.isLocalFile()) return url.toEncoded();
  const QByteArray path = QFile::encodeName(QFileInfo(url.toLocalFile()).absoluteFilePath());
  gchar* uri = g_filename_to_uri(path.constData(), nullptr, nullptr);
  // A path that GIO cannot express as a URI gives an empty result, and every caller here treats
  // that as failure.
  if (!uri) return {};
  const QByteArray text(uri);
  g_free(uri);
  return text;
}

// Takes over the reference to app and releases it. Returns the desktop entry file only for a
// GDesktopAppInfo that has a known file; otherwise the result is empty.
QString entryFileOf(GAppInfo* app) {
  if (!app) return {};
  QString file;
  if (G_IS_DESKTOP_APP_INFO(app)) {
    const char* name = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(app));
    if (name) file = QFile::decodeName(name);
  }
  g_object_unref(app);
  return file;
}

}  // namespace

bool QProcessLauncher::startDetached(const QString& program, const QStringList& arguments, const QString& workingDir) {
  return QProcess::startDetached(program, arguments, workingDir);
}

bool GioDesktopOpener::openUrl(const QUrl& url) {
  const QByteArray uri = uriOf(url);
  if (uri.isEmpty()) return false;
  GError* error = nullptr;
  // Starts the default handler for the URI's scheme or content type. The error text is discarded,
  // so only the returned flag counts.
  const bool opened = g_app_info_launch_default_for_uri(uri.constData(), nullptr, &error);
  g_clear_error(&error);
  return opened;
}

bool GioDesktopOpener::launchEntry(const QString& entryFile, const QList<QUrl>& items) {
  // The entry is loaded from its file path, not looked up by ID, so an unreadable or invalid entry
  // fails at once.
  GDesktopAppInfo* app = g_desktop_app_info_new_from_filename(QFile::encodeName(entryFile).constData());
  if (!app) return false;
  std::vector<QByteArray> uris;
  for (const QUrl& item : items) {
    // Every item is converted before anything starts, so one item that cannot be converted cancels
    // the whole launch.
    uris.push_back(uriOf(item));
    if (uris.back().isEmpty()) {
      g_object_unref(app);
      return false;
    }
  }
  GList* list = nullptr;
  // Prepending from the back keeps the items in their given order. The list only borrows the bytes
  // held in uris, which stay alive past the launch, so g_list_free releases the nodes alone.
  for (auto it = uris.rbegin(); it != uris.rend(); ++it) list = g_list_prepend(list, it->data());
  GError* error = nullptr;
  // GIO expands the entry's field codes with these URIs.
  const bool started = g_app_info_launch_uris(G_APP_INFO(app), list, nullptr, &error);
  g_clear_error(&error);
  g_list_free(list);
  g_object_unref(app);
  return started;
}

bool GioDesktopOpener::showInFileManager(const QUrl& item, bool isFolder) {
  // ShowFolders opens the folder itself, while ShowItems opens the item's parent with the item
  // selected.
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"),
      isFolder ? QStringLiteral("ShowFolders") : QStringLiteral("ShowItems"));
  // The second argument is the startup id, sent empty.
  call << QStringList{item.toString(QUrl::FullyEncoded)} << QString();
  // Blocks the caller for up to 5 seconds. A timeout, a missing service or an error reply all
  // return false.
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
  return reply.type() == QDBusMessage::ReplyMessage;
}

QString GioAssociations::entryFor(const QString& pathOrAddress) {
  if (pathOrAddress.isEmpty()) return {};
  static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
  const QRegularExpressionMatch match = scheme.match(pathOrAddress);
  // Text that begins with a scheme, such as "HTTPS:", is looked up by its lowercased scheme. A
  // file: URL is turned back into a local path and looked up as a file.
  if (match.hasMatch() && !pathOrAddress.startsWith(QLatin1Char('/'))) {
    const QString name = match.captured(1).toLower();
    if (name == QLatin1String("file")) return entryFor(QUrl(pathOrAddress).toLocalFile());
    return entryFileOf(g_app_info_get_default_for_uri_scheme(name.toUtf8().constData()));
  }
  const QFileInfo info(pathOrAddress);
  // Only existing files are looked up; a missing path gives an empty result.
  if (!info.exists()) return {};
  GFile* file = g_file_new_for_path(QFile::encodeName(info.absoluteFilePath()).constData());
  GAppInfo* app = g_file_query_default_handler(file, nullptr, nullptr);
  g_object_unref(file);
  return entryFileOf(app);
}

// Unlike entryFor, this returns the desktop ID, not the path of the entry file. FALSE means the
// application does not have to accept URIs.
QString GioAssociations::defaultAppForType(const QString& mimeType) {
  if (mimeType.isEmpty()) return {};
  GAppInfo* app = g_app_info_get_default_for_type(mimeType.toUtf8().constData(), FALSE);
  if (!app) return {};
  const char* id = g_app_info_get_id(app);
  const QString text = id ? QString::fromUtf8(id) : QString();
  g_object_unref(app);
  return text;
}

bool GioAssociations::isInstalled(const QString& desktopId) {
  if (desktopId.isEmpty()) return false;
  // Looks the entry up by desktop ID; the object serves only as a probe and is released at once.
  GDesktopAppInfo* app = g_desktop_app_info_new(desktopId.toUtf8().constData());
  if (!app) return false;
  g_object_unref(app);
  return true;
}

QStringList GioAssociations::appsForType(const QString& mimeType) {
  if (mimeType.isEmpty()) return {};
  QStringList ids;
  // The recommended applications keep GIO's order, and entries without an ID are skipped.
  // g_list_free_full releases each application and then the list.
  GList* apps = g_app_info_get_recommended_for_type(mimeType.toUtf8().constData());
  for (GList* item = apps; item; item = item->next) {
    const char* id = g_app_info_get_id(G_APP_INFO(item->data));
    if (id) ids << QString::fromUtf8(id);
  }
  g_list_free_full(apps, g_object_unref);
  return ids;
}
