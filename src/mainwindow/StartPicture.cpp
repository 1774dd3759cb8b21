#include "mainwindow/StartPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/StartupTrace.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/WindowLayout.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PicturePrefetch.h"

QString fctStartArgument(const QStringList& arguments, const QString& workingFolder) {
  QString argument = fctAbsoluteArgument(arguments.join(QLatin1Char(' ')), workingFolder);
  fctCleanCommandLine(argument);
  return fctAbsoluteArgument(argument, workingFolder);
}

namespace {

// A plain picture file under the size that asks first, with the view set to fit.
bool fitsAtOnce(const QString& argument, const AppSettings& settings) {
  if (argument.isEmpty() || !fctSettingFlagIsOn(settings.LargeAuto)) return false;
  const QFileInfo file(argument);
  if (!file.isFile() || isEncryptedPictureName(argument)) return false;
  QString extension = fctGetExtension(argument, true, true);
  if (!fctIsPictureExtension(extension, false, false, false)) return false;
  bool ok = false;
  const qint64 limit = settings.WarnSize.toLongLong(&ok) * 1024;
  return ok && file.size() <= limit;
}

void startDecode(const QString& argument, qreal devicePixelRatio) {
  const BoxSize large = WindowLayout::FitBoxes().large;
  const auto width = static_cast<qint16>(large.width), height = static_cast<qint16>(large.height);
  const qreal ratio = devicePixelRatio;
  PicturePrefetch::start(argument, {width, height, ratio},
                         [=](QSize natural) { return fittedDevicePixels(natural, width, height, ratio); });
}

}  // namespace

void subPrefetchStartPicture(const QString& argument, const AppSettings& settings, qreal devicePixelRatio) {
  if (fitsAtOnce(argument, settings)) startDecode(argument, devicePixelRatio);
}

namespace {
constexpr qint64 kEarlyDecodeBytes = 1024 * 1024;
}  // namespace

void subPrefetchBeforeApplication(const QStringList& arguments) {
  if (arguments.isEmpty()) return;
  // A first start (no settings yet) asks its questions before any picture shows.
  const QString settingsFile = fctGetSettingsFile();
  if (!QFile::exists(settingsFile)) return;
  AppSettings settings = DefaultSettings;
  fctReadSettingsInto(settings, settingsFile);
  const QString argument = fctStartArgument(arguments, QDir::currentPath());
  if (!fitsAtOnce(argument, settings)) return;
  // A small file decodes long before the windows stand, begun by the main window's load;
  // begun here it would only contend with the making of the application object.
  if (QFileInfo(argument).size() < kEarlyDecodeBytes) return;
  // The toolkit finds its picture readers through the plugin folders, a list the
  // application object rebuilds while it is made, unguarded: the readers are listed here,
  // before the thread begins, so that the thread never asks for the folders.
  QImageReader::supportedImageFormats();
  StartupTrace::mark("picture readers listed");
  startDecode(argument, 1.0);
  StartupTrace::mark("prefetch before the application");
}
