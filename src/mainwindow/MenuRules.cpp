/*
 * Holds the menu rules that need no window: the items a selection name enables, the file pattern
 * built from ticked types, the slideshow interval steps, whether a custom program can run, and the
 * reset and backup of settings. fctClickPattern and fctPatternOf work as a pair: the first updates
 * the ticks after a click, the second turns the ticks into the pattern string.
 */
#include "mainwindow/MenuRules.h"

#include <QFile>
#include <QFileInfo>

#include "core/CheckedFileWrite.h"
#include "core/PathText.h"
#include "core/Settings.h"

SelectionItems fctSelectionItems(const QString& selFileName) {
  SelectionItems items;
  const QString extension = fctGetExtension(selFileName, true, false);
  // A name of 4 characters or less never counts as selected, so "a.gf" fails while "a.gif" passes
  // once an extension is found.
  items.selected = selFileName.size() > 4 && !extension.isEmpty();
  if (!items.selected) return items;
  // The extension is compared with upper-case text exactly as fctGetExtension returns it.
  items.playGif = extension == QLatin1String("GIF");
  items.showExif = extension == QLatin1String("JPG") || extension == QLatin1String("JPEG");
  items.wallpaper = extension == QLatin1String("BMP");
  return items;
}

bool fctCanCopyFolder(const QString& selFolder) { return selFolder.size() >= 3; }

PatternTicks fctClickPattern(PatternTicks ticks, int index) {
  // Entry 1 is the all-types entry, and toggling it copies its new state to entries 3 to 10.
  // Clicking a single type clears entry 1 and flips only that type: with everything ticked, a
  // click on 5 leaves 3, 4 and 6 to 10 ticked. Indexes 0, 2 and out-of-range values return the
  // ticks unchanged.
  if (index == 1) {
    ticks[1] = !ticks[1];
    for (int i = 3; i <= 10; ++i) ticks[i] = ticks[1];
  } else if (index >= 3 && index <= 10) {
    ticks[1] = false;
    ticks[index] = !ticks[index];
  }
  return ticks;
}

QString fctPatternOf(const PatternTicks& ticks) {
  static const char* const fragments[11] = {
      nullptr, nullptr, nullptr, ";*.bmp", ";*.dib", ";*.jpg;*.jpeg", ";*.gif", ";*.wmf", ";*.emf", ";*.ico", ";*.cur",
  };
  if (ticks[1]) return QString::fromLatin1(kFullPattern);
  QString pattern;
  for (int i = 3; i <= 10; ++i)
    if (ticks[i]) pattern += QLatin1String(fragments[i]);
  if (pattern.isEmpty()) return QString::fromLatin1(kFullPattern);
  // Every fragment starts with ';', so the first character is dropped: entries 3 and 6 build
  // ";*.bmp;*.gif" and return "*.bmp;*.gif".
  return pattern.mid(1);
}

namespace {
constexpr int kIntervalMin = 1000;
constexpr int kIntervalMax = 20000;
constexpr int kIntervalStep = 1000;
}  // namespace

// Values above 2000 drop by 1000, and anything at or below 2000 becomes the 1000 floor. So 2500
// gives 1500, and 1500 gives 1000.
int fctFasterInterval(int value) { return value > kIntervalMin + kIntervalStep ? value - kIntervalStep : kIntervalMin; }

// Values below 19000 rise by 1000, and anything else becomes 20000. So 18500 gives 19500, and
// 19500 gives 20000.
int fctSlowerInterval(int value) { return value < kIntervalMax - kIntervalStep ? value + kIntervalStep : kIntervalMax; }

bool fctCustomAppUsable(const QString& path) {
  if (path.isEmpty()) return false;
  // On this desktop a program is any file the user may run, whatever its name.
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

void subResetSavedSettings() {
  for (const SettingDescriptor& descriptor : settingDescriptors()) {
    // Only descriptors of section SAVED that carry a member pointer are copied, field by field,
    // from DefaultSettings into Settings.
    if (qstrcmp(descriptor.section, "SAVED") != 0 || !descriptor.field) continue;
    Settings.*descriptor.field = DefaultSettings.*descriptor.field;
  }
}

QString fctSettingsBackupPath() {
  QString path = fctGetSettingsFile();
  // A trailing ".ini" in any letter case is replaced by ".bak", so "app.INI" becomes "app.bak";
  // other names simply gain ".bak".
  if (path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)) path.chop(4);
  return path + QStringLiteral(".bak");
}

bool fctBackupSettingsFile(const QString& settingsFile, const QString& backupFile) {
  QFile source(settingsFile);
  if (!source.open(QIODevice::ReadOnly)) return false;
  const QByteArray content = source.readAll();
  if (source.error() != QFileDevice::NoError) return false;
  source.close();

  // An earlier backup is replaced, whatever its permissions were; until the new one is
  // whole, the earlier one stays.
  if (QFile::exists(backupFile))
    QFile::setPermissions(backupFile, QFile::permissions(backupFile) | QFileDevice::WriteOwner);
  // A nonzero result from the whole-file write means failure. Success is reported only after the
  // backup has been read back and matches the content byte for byte.
  if (writeWholeFileChecked(backupFile, content) != 0) return false;
  QFile check(backupFile);
  return check.open(QIODevice::ReadOnly) && check.readAll() == content;
}
