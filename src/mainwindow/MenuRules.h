#pragma once

#include <QString>
#include <array>

// The rules behind the main window's menus that need no window: which items a selection
// enables, the file lists' pattern from the ticked types, the slideshow interval steps, the
// custom applications, and the settings steps of the refresh and the portable conversion.

// What the File menu and the file list popup enable for the stored selection name. Only
// the name counts: not whether the file exists or how many are selected.
struct SelectionItems {
  bool selected = false;   // the name has more than 4 characters and an extension
  bool playGif = false;    // GIF
  bool showExif = false;   // JPG or JPEG
  bool wallpaper = false;  // BMP
};
SelectionItems fctSelectionItems(const QString& selFileName);

// "&Copy Folder" of the popup: a folder path of at least 3 characters.
bool fctCanCopyFolder(const QString& selFolder);

// The full pattern of the file lists.
inline constexpr const char* kFullPattern = "*.bmp;*.dib;*.gif;*.jpeg;*.jpg;*.wmf;*.emf;*.ico;*.cur";
// Check marks of the pattern entries by index 1 to 10 (index 0 and 2 are unused).
using PatternTicks = std::array<bool, 11>;
// The ticks after a click on entry `index`.
PatternTicks fctClickPattern(PatternTicks ticks, int index);
// The pattern the ticks stand for: the full pattern when "All Supported Files" or nothing
// is ticked, else the ticked types' fragments in entry order.
QString fctPatternOf(const PatternTicks& ticks);

// The fullscreen slideshow's interval (milliseconds) one second shorter or longer, kept
// within 1 to 20 seconds.
int fctFasterInterval(int value);
int fctSlowerInterval(int value);

// A custom application can be used when its path names an existing file ending in ".exe"
// in any letter case.
bool fctCustomAppUsable(const QString& path);

// Section SAVED (InetURL through JPGQualityEffect) back to its defaults; every other
// setting stays.
void subResetSavedSettings();

// The portable conversion's backup: the settings file copied over any earlier backup and
// read back. True only when the backup holds exactly what the settings file holds.
bool fctBackupSettingsFile(const QString& settingsFile, const QString& backupFile);
// "glimPa_settings.bak" beside the settings file.
QString fctSettingsBackupPath();
