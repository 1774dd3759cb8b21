#pragma once

#include <QString>
#include <optional>
#include <span>

#include "core/IniFile.h"

// Every user option and every value a window remembers between runs, as text: flags are
// "0" or "1" ("-1" also counts as on), numbers are decimal text. One field per key of the
// settings file, named as the key.
struct AppSettings {
  // CAPP
  QString CAppCaption;
  QString CAppPath;
  QString C2AppCaption;
  QString C2AppPath;
  // PATH
  QString DefPath;
  // GLOBAL
  QString PicWins;
  QString WarnSize;
  // EXTENDED
  QString CheckJpgDll;
  // GLOBAL
  QString MinToTray;
  QString ConfirmClose;
  QString AddOfficeBorder;
  // PATH
  QString SaveLastPath;
  QString LastPath;
  // GLOBAL
  QString ConfirmDelCb;
  QString AddShortcut;
  // EXTENDED
  QString ShowMDIScroll;
  // Part of the encrypted file format: the text the password transform derives its key
  // from, and the salt the "Advanced" option appends to a password.
  QString CryptHashText;
  QString CryptSalt;
  // GLOBAL
  QString ShowHidden;
  // SAVED: what the windows remember by themselves
  QString InetURL;
  QString FolderViewBg;
  QString StatusBar;
  QString FileTreeBorder;
  QString ShowFolderViewCount;
  QString ShowFSBg;
  QString ShowFSStayOnTop;
  QString SaveFormat;
  QString SaveJpgQuality;
  QString FindFile;
  QString FindFileSubdir;
  QString CbAuto;
  QString CbView;
  QString CbFull;
  QString CbAutoCopy;
  QString LargeAuto;
  QString LargeView;
  QString LargeFull;
  QString SmallAuto;
  QString SmallView;
  QString SmallFull;
  QString DiaAuto;
  QString DiaView;
  QString DiaFull;
  QString DiaRunTime;
  QString DiaRunLoop;
  QString DiaRunFull;
  QString ResizeOpt;
  QString ResizeWL;
  QString ResizeHL;
  QString ResizeWS;
  QString ResizeHS;
  QString FileTypeEffect;
  QString JPGQualityEffect;
  // EXTENDED: where the update check asks, and the web site it falls back to
  QString UpdateServer;
  QString WebSite;

  bool operator==(const AppSettings&) const = default;
};

// The current values, read by everyone and written by the windows that own them. Both
// records hold the defaults until the first reading.
extern AppSettings Settings;
// The default of every field (filled at every reading).
extern AppSettings DefaultSettings;

// What a value must look like to be kept.
enum class SettingRule {
  Flag,           // "0", "1" or "-1"
  Range,          // a number within [min, max]
  FolderExists,   // not empty and an existing folder (the text is cleaned in place)
  AppCaption,     // not empty, and its program (pairedField) valid; else both reset
  AppPath,        // not empty and an existing file; else both (with pairedField) reset
  Url,            // passes the address check silently
  TrimmedMax255,  // at most 255 characters once blanks around it are removed
  AlwaysDefault,  // set to its default whatever the file holds
  NotEmpty,       // anything but an empty text
};

// One key of the settings file. The table holds them in the order they are written;
// validationRank gives the order in which they are validated.
struct SettingDescriptor {
  const char* section;
  const char* key;
  const char* defaultValue;
  SettingRule rule;
  double min = 0;
  double max = 0;
  QString AppSettings::*field = nullptr;
  QString AppSettings::*pairedField = nullptr;  // the other half of a custom application
  int validationRank = 0;
};

// Every key, in the order of writing (GLOBAL, PATH, CAPP, EXTENDED, SAVED).
std::span<const SettingDescriptor> settingDescriptors();
// The same keys in the order of validation.
std::span<const SettingDescriptor* const> settingDescriptorsInValidationOrder();

// Full path of "glimPa_settings.ini" in the program folder.
QString fctGetSettingsFile();

// The value of one key of a settings document as every reading hands it out: empty when
// the section or the key is missing, cut to 749 characters.
QString fctSettingsValue(const IniDocument& document, const QString& section, const QString& key);
// The value of one key; empty when the file, the section or the key is missing. Values
// longer than 749 characters come back cut.
QString fctIniRead(const QString& strSection, const QString& strKey, const QString& strFile);
// Writes one key (in upper case); creates the file and the section when missing. Returns
// false when the file could not be written, or stands there but could not be read (callers
// of the settings file may ignore it).
bool subIniWrite(const QString& strSection, const QString& strKey, const QString& strValue, const QString& strFile);

// The settings file as the program's own readings and writings take it: an empty document
// when there is no file yet, nothing when it stands there but cannot be read (or its reading
// fails midway). The first such failure is said once, and from then on nothing of this run
// (settings, favourites) is written over that file: it keeps what it holds.
std::optional<IniDocument> fctReadSettingsDocument(const QString& strFile);
// True once the file could not be read in this run.
bool fctSettingsFileKept(const QString& strFile);

// Fills DefaultSettings, reads every key into Settings and validates.
void subReadSettingsFile();

// Reads every key of `file` into `record` and validates them against the defaults, touching
// nothing else (no cursor, no globals): usable before the application object exists.
void fctReadSettingsInto(AppSettings& record, const QString& file);
// Validates Settings and writes every key, when the file may be written.
void subWriteSettingsFile();
// Replaces every invalid field of Settings by its default.
void subValidateSettings();
// Fills DefaultSettings with the defaults.
void subSetDefaultSettings();
// Sets Settings to the values for use from a portable medium.
void subResetSettings();
// True when the file may be written, after making a read-only file writable; otherwise
// shows "Settings are protected, cannot apply to file." and returns false.
bool fctCheckSettingsWritable(const QString& strFile);

bool fctIsSettingFlag(const QString& strValue);
bool fctIsSettingInRange(const QString& strValue, double dblMin, double dblMax);
// The flag's meaning: on for "1" and "-1".
bool fctSettingFlagIsOn(const QString& strValue);
