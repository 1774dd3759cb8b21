/*
 * Sets the desktop wallpaper, choosing a route from XDG_CURRENT_DESKTOP: a Plasma shell script
 * over D-Bus, xfconf-query for each Xfce backdrop, or a short gsettings sequence. Every external
 * program goes through run, which bounds it by kCommandTimeoutMs and counts only a normal exit
 * with code 0 as success. gsettingsCommands and plasmaScript only build the commands and the
 * script, so both can be checked without a desktop.
 */
#include "platform/LinuxWallpaper.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QUrl>

namespace {

constexpr int kCommandTimeoutMs = 5000;

// Starts the program with its argument list and waits at most 5 seconds. A program that cannot
// start or runs too long is killed, waited on for up to one more second and reported as failed.
// Only standard output is captured, and only when asked for.
bool run(const QStringList& command, QByteArray* output = nullptr) {
  if (command.isEmpty()) return false;
  QProcess process;
  process.start(command.first(), command.mid(1));
  if (!process.waitForFinished(kCommandTimeoutMs)) {
    process.kill();
    process.waitForFinished(1000);
    return false;
  }
  if (output) *output = process.readAllStandardOutput();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Centred, and any value not listed, maps to "centered".
QString gnomeOption(WallpaperStyle style) {
  switch (style) {
    case WallpaperStyle::Stretched: return QStringLiteral("stretched");
    case WallpaperStyle::Tiled: return QStringLiteral("wallpaper");
    case WallpaperStyle::Centred: break;
  }
  return QStringLiteral("centered");
}

bool setXfceWallpaper(const QString& path, WallpaperStyle style) {
  QByteArray listing;
  if (!run(
          {QStringLiteral("xfconf-query"), QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-l")},
          &listing))
    return false;
  // The style property takes Centred as 1, Tiled as 2 and Stretched as 3.
  const QString styleValue = style == WallpaperStyle::Centred ? QStringLiteral("1")
                             : style == WallpaperStyle::Tiled ? QStringLiteral("2")
                                                              : QStringLiteral("3");
  bool any = false;
  // Each line of the listing is one property path. Every path ending in /last-image gets the
  // picture.
  for (const QByteArray& line : listing.split('\n')) {
    const QString property = QString::fromUtf8(line).trimmed();
    if (!property.endsWith(QLatin1String("/last-image"))) continue;
    // Dropping the 10 characters of "last-image" keeps the trailing slash. For example,
    // /backdrop/screen0/monitor0/workspace0/last-image gives
    // /backdrop/screen0/monitor0/workspace0/image-style.
    const QString styleProperty = property.left(property.size() - 10) + QStringLiteral("image-style");
    const QString channel = QStringLiteral("xfce4-desktop");
    // A failed picture write stops with false at once; backdrops already set keep the new picture.
    if (!run({QStringLiteral("xfconf-query"), QStringLiteral("-c"), channel, QStringLiteral("-p"), property,
              QStringLiteral("-s"), path}))
      return false;
    // The result of the style write is ignored, so a backdrop can keep its old style.
    run({QStringLiteral("xfconf-query"), QStringLiteral("-c"), channel, QStringLiteral("-p"), styleProperty,
         QStringLiteral("-s"), styleValue});
    any = true;
  }
  // Returns false when the listing held no /last-image property at all.
  return any;
}

bool setPlasmaWallpaper(const QString& path, WallpaperStyle style) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                     QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
  call << LinuxWallpaper::plasmaScript(path, style);
  // Waits up to kCommandTimeoutMs for the shell's reply. A missing shell, an error reply or a
  // timeout give false.
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCommandTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

QList<QStringList> LinuxWallpaper::gsettingsCommands(const QString& desktop, const QString& path,
                                                     WallpaperStyle style) {
  // The desktop name is matched by substring, ignoring case, and the checks run in this order. So
  // "X-Cinnamon" picks Cinnamon and "ubuntu:GNOME" picks GNOME.
  const QString upper = desktop.toUpper();
  const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  const QString option = gnomeOption(style);
  const QString set = QStringLiteral("set");
  const QString gsettings = QStringLiteral("gsettings");
  if (upper.contains(QLatin1String("CINNAMON"))) {
    const QString schema = QStringLiteral("org.cinnamon.desktop.background");
    return {{gsettings, set, schema, QStringLiteral("picture-options"), option},
            {gsettings, set, schema, QStringLiteral("picture-uri"), uri}};
  }
  if (upper.contains(QLatin1String("MATE"))) {
    // MATE takes the plain file path, not a URI.
    const QString schema = QStringLiteral("org.mate.background");
    return {{gsettings, set, schema, QStringLiteral("picture-options"), option},
            {gsettings, set, schema, QStringLiteral("picture-filename"), path}};
  }
  if (upper.contains(QLatin1String("GNOME")) || upper.contains(QLatin1String("UNITY")) ||
      upper.contains(QLatin1String("BUDGIE"))) {
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    // The options are set before the picture. GNOME also gets picture-uri-dark, so the picture
    // applies in either colour scheme.
    return {{gsettings, set, schema, QStringLiteral("picture-options"), option},
            {gsettings, set, schema, QStringLiteral("picture-uri"), uri},
            {gsettings, set, schema, QStringLiteral("picture-uri-dark"), uri}};
  }
  return {};
}

QString LinuxWallpaper::plasmaScript(const QString& path, WallpaperStyle style) {
  // Plasma's fill modes: 1 scaled (stretched), 3 tiled, 6 centred.
  const int mode = style == WallpaperStyle::Stretched ? 1 : style == WallpaperStyle::Tiled ? 3 : 6;
  // A JSON array's element is a valid script string literal whatever the path holds.
  QString quoted = QString::fromUtf8(
      QJsonDocument(QJsonArray{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}).toJson(QJsonDocument::Compact));
  quoted = quoted.mid(1, quoted.size() - 2);
  return QStringLiteral(
             "desktops().forEach(function (d) {"
             " d.wallpaperPlugin = 'org.kde.image';"
             " d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];"
             " d.writeConfig('Image', %1);"
             " d.writeConfig('FillMode', %2); });")
      .arg(quoted)
      .arg(mode);
}

bool LinuxWallpaper::setWallpaper(const QString& path, WallpaperStyle style) {
  const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
  const QString upper = desktop.toUpper();
  // KDE and Xfce are checked first, so those names never reach the gsettings table.
  if (upper.contains(QLatin1String("KDE"))) return setPlasmaWallpaper(path, style);
  if (upper.contains(QLatin1String("XFCE"))) return setXfceWallpaper(path, style);
  const QList<QStringList> commands = gsettingsCommands(desktop, path, style);
  if (commands.isEmpty()) return false;
  // Commands run in order and stop at the first failure; settings already made stay applied.
  for (const QStringList& command : commands)
    if (!run(command)) return false;
  return true;
}
