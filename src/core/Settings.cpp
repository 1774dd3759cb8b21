/*
 * Keeps every user option in a descriptor table that drives the defaults and the reading,
 * validating and writing of the program's ini settings file. A reading fills each field of a
 * record from the document, where missing keys come back empty. It then validates the fields in
 * rank order, replacing a bad value with the matching field of DefaultSettings, so DefaultSettings
 * must be filled before any validation. A writing sets every key on the document read from disk,
 * so sections and keys the table does not know survive. A file that exists but cannot be read is
 * remembered for the run and never written over.
 */
#include "core/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>

#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/IniFile.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/UrlCheck.h"

namespace {
using R = SettingRule;
using S = AppSettings;

// Written in this order; validated in the order of the last column.
constexpr std::array kDescriptors{
    // clang-format off
    SettingDescriptor{"GLOBAL",   "PicWins",             "10",    R::Range,         1,   20,    &S::PicWins,             nullptr,         10},
    SettingDescriptor{"GLOBAL",   "WarnSize",            "5000",  R::Range,         500, 15000, &S::WarnSize,            nullptr,         11},
    SettingDescriptor{"GLOBAL",   "ConfirmDelCb",        "1",     R::Flag,          0,   0,     &S::ConfirmDelCb,        nullptr,         20},
    SettingDescriptor{"GLOBAL",   "AddShortcut",         "1",     R::Flag,          0,   0,     &S::AddShortcut,         nullptr,         21},
    SettingDescriptor{"GLOBAL",   "MinToTray",           "0",     R::Flag,          0,   0,     &S::MinToTray,           nullptr,         22},
    SettingDescriptor{"GLOBAL",   "ConfirmClose",        "0",     R::Flag,          0,   0,     &S::ConfirmClose,        nullptr,         23},
    SettingDescriptor{"GLOBAL",   "AddOfficeBorder",     "1",     R::Flag,          0,   0,     &S::AddOfficeBorder,     nullptr,         24},
    SettingDescriptor{"GLOBAL",   "ShowHidden",          "1",     R::Flag,          0,   0,     &S::ShowHidden,          nullptr,         25},
    SettingDescriptor{"PATH",     "DefPath",             "",      R::FolderExists,  0,   0,     &S::DefPath,             nullptr,         30},
    SettingDescriptor{"PATH",     "LastPath",            "",      R::FolderExists,  0,   0,     &S::LastPath,            nullptr,         31},
    SettingDescriptor{"PATH",     "SaveLastPath",        "0",     R::Flag,          0,   0,     &S::SaveLastPath,        nullptr,         40},
    SettingDescriptor{"CAPP",     "CAppCaption",         "",      R::AppCaption,    0,   0,     &S::CAppCaption,         &S::CAppPath,    50},
    SettingDescriptor{"CAPP",     "CAppPath",            "",      R::AppPath,       0,   0,     &S::CAppPath,            &S::CAppCaption, 51},
    SettingDescriptor{"CAPP",     "C2AppCaption",        "",      R::AppCaption,    0,   0,     &S::C2AppCaption,        &S::C2AppPath,   52},
    SettingDescriptor{"CAPP",     "C2AppPath",           "",      R::AppPath,       0,   0,     &S::C2AppPath,           &S::C2AppCaption,53},
    SettingDescriptor{"EXTENDED", "CheckJpgDll",         "1",     R::Flag,          0,   0,     &S::CheckJpgDll,         nullptr,         60},
    SettingDescriptor{"EXTENDED", "ShowMDIScroll",       "0",     R::Flag,          0,   0,     &S::ShowMDIScroll,       nullptr,         61},
    SettingDescriptor{"EXTENDED", "CryptHashText",       "glimPa_crypt_f-050315", R::NotEmpty, 0, 0, &S::CryptHashText,  nullptr,         62},
    // "{qlvtrp}^" U+00A4 U+00B5 U+00B1 U+00F7 "\", the bytes of Windows-1252 written as Latin-1.
    SettingDescriptor{"EXTENDED", "CryptSalt",           "{qlvtrp}^\xA4\xB5\xB1\xF7\\", R::NotEmpty, 0, 0, &S::CryptSalt, nullptr,     63},
    SettingDescriptor{"SAVED",    "InetURL",             "",      R::Url,           0,   0,     &S::InetURL,             nullptr,         70},
    SettingDescriptor{"SAVED",    "FolderViewBg",        "0",     R::Range,         0,   8,     &S::FolderViewBg,        nullptr,         71},
    SettingDescriptor{"SAVED",    "StatusBar",           "1",     R::Flag,          0,   0,     &S::StatusBar,           nullptr,         72},
    SettingDescriptor{"SAVED",    "FileTreeBorder",      "3085",  R::Range,         800, 5410,  &S::FileTreeBorder,      nullptr,         73},
    SettingDescriptor{"SAVED",    "ShowFolderViewCount", "56",    R::Range,         1,   56,    &S::ShowFolderViewCount, nullptr,         78},
    SettingDescriptor{"SAVED",    "ShowFSStayOnTop",     "0",     R::Flag,          0,   0,     &S::ShowFSStayOnTop,     nullptr,         76},
    SettingDescriptor{"SAVED",    "ShowFSBg",            "0",     R::Range,         0,   8,     &S::ShowFSBg,            nullptr,         77},
    SettingDescriptor{"SAVED",    "SaveFormat",          "0",     R::Flag,          0,   0,     &S::SaveFormat,          nullptr,         74},
    SettingDescriptor{"SAVED",    "SaveJpgQuality",      "90",    R::Range,         1,   100,   &S::SaveJpgQuality,      nullptr,         75},
    SettingDescriptor{"SAVED",    "FindFile",            "",      R::TrimmedMax255, 0,   0,     &S::FindFile,            nullptr,         80},
    SettingDescriptor{"SAVED",    "FindFileSubdir",      "1",     R::Flag,          0,   0,     &S::FindFileSubdir,      nullptr,         90},
    SettingDescriptor{"SAVED",    "CbAuto",              "1",     R::Flag,          0,   0,     &S::CbAuto,              nullptr,         91},
    SettingDescriptor{"SAVED",    "CbFull",              "0",     R::Flag,          0,   0,     &S::CbFull,              nullptr,         92},
    SettingDescriptor{"SAVED",    "CbView",              "0",     R::Range,         0,   2,     &S::CbView,              nullptr,         93},
    SettingDescriptor{"SAVED",    "CbAutoCopy",          "0",     R::Flag,          0,   0,     &S::CbAutoCopy,          nullptr,         94},
    SettingDescriptor{"SAVED",    "LargeAuto",           "0",     R::Flag,          0,   0,     &S::LargeAuto,           nullptr,         95},
    SettingDescriptor{"SAVED",    "LargeFull",           "0",     R::Flag,          0,   0,     &S::LargeFull,           nullptr,         96},
    SettingDescriptor{"SAVED",    "LargeView",           "0",     R::Range,         0,   2,     &S::LargeView,           nullptr,         97},
    SettingDescriptor{"SAVED",    "SmallAuto",           "1",     R::AlwaysDefault, 0,   0,     &S::SmallAuto,           nullptr,         98},
    SettingDescriptor{"SAVED",    "SmallFull",           "0",     R::Flag,          0,   0,     &S::SmallFull,           nullptr,         99},
    SettingDescriptor{"SAVED",    "SmallView",           "0",     R::Range,         0,   2,     &S::SmallView,           nullptr,         100},
    SettingDescriptor{"SAVED",    "DiaAuto",             "0",     R::Flag,          0,   0,     &S::DiaAuto,             nullptr,         101},
    SettingDescriptor{"SAVED",    "DiaFull",             "0",     R::Flag,          0,   0,     &S::DiaFull,             nullptr,         102},
    SettingDescriptor{"SAVED",    "DiaView",             "0",     R::Range,         0,   2,     &S::DiaView,             nullptr,         103},
    SettingDescriptor{"SAVED",    "DiaRunFull",          "0",     R::Flag,          0,   0,     &S::DiaRunFull,          nullptr,         104},
    SettingDescriptor{"SAVED",    "DiaRunLoop",          "0",     R::Flag,          0,   0,     &S::DiaRunLoop,          nullptr,         105},
    SettingDescriptor{"SAVED",    "DiaRunTime",          "2",     R::Range,         1,   20,    &S::DiaRunTime,          nullptr,         106},
    SettingDescriptor{"SAVED",    "ResizeOpt",           "0",     R::Flag,          0,   0,     &S::ResizeOpt,           nullptr,         110},
    SettingDescriptor{"SAVED",    "ResizeWL",            "350",   R::Range,         1,   2000,  &S::ResizeWL,            nullptr,         111},
    SettingDescriptor{"SAVED",    "ResizeHL",            "260",   R::Range,         1,   2000,  &S::ResizeHL,            nullptr,         112},
    SettingDescriptor{"SAVED",    "ResizeWS",            "75",    R::Range,         1,   2000,  &S::ResizeWS,            nullptr,         113},
    SettingDescriptor{"SAVED",    "ResizeHS",            "55",    R::Range,         1,   2000,  &S::ResizeHS,            nullptr,         114},
    SettingDescriptor{"SAVED",    "FileTypeEffect",      "1",     R::Flag,          0,   0,     &S::FileTypeEffect,      nullptr,         115},
    SettingDescriptor{"SAVED",    "JPGQualityEffect",    "80",    R::Range,         1,   100,   &S::JPGQualityEffect,    nullptr,         116},
    SettingDescriptor{"EXTENDED", "UpdateServer",        "https://update.glimmerpane.invalid", R::Url, 0, 0, &S::UpdateServer, nullptr, 117},
    SettingDescriptor{"EXTENDED", "WebSite",             "https://glimmerpane.invalid/", R::Url, 0, 0, &S::WebSite,       nullptr,         118},
    // clang-format on
};

// The pointers point into kDescriptors, which has static storage, so they stay valid for the whole
// run.
std::array<const SettingDescriptor*, kDescriptors.size()> buildValidationOrder() {
  std::array<const SettingDescriptor*, kDescriptors.size()> order{};
  for (size_t i = 0; i < kDescriptors.size(); ++i) order[i] = &kDescriptors[i];
  // stable_sort keeps table order among equal ranks. With the ranks as given, SaveFormat (74) and
  // SaveJpgQuality (75) move ahead of ShowFSStayOnTop (76), and ShowFolderViewCount (78) moves
  // behind ShowFSBg (77).
  std::stable_sort(order.begin(), order.end(),
                   [](const auto* a, const auto* b) { return a->validationRank < b->validationRank; });
  return order;
}

// Sorted once at start-up; every validation walks this array, not the table.
const auto kValidationOrder = buildValidationOrder();

AppSettings defaultRecord() {
  AppSettings record;
  // Member pointers let one loop reach every field. fromLatin1 maps each byte of a default to the
  // character with the same code, so bytes above 0x7F keep their values.
  for (const SettingDescriptor& d : kDescriptors) record.*d.field = QString::fromLatin1(d.defaultValue);
  return record;
}
}  // namespace

// Both hold the defaults from the start, so code that runs before the first reading sees
// sensible values.
AppSettings Settings = defaultRecord();
// Starts as the defaults and is rebuilt by subSetDefaultSettings at every reading and every reset.
AppSettings DefaultSettings = defaultRecord();

namespace {

const QString kSettingsFileName = QStringLiteral("glimPa_settings.ini");

// The longest value a reading hands out, as the classic profile buffer allowed.
constexpr qsizetype kMaxValueLength = 749;

// Copies from DefaultSettings, not from d.defaultValue, so DefaultSettings must already hold the
// defaults.
void resetToDefault(AppSettings& record, const SettingDescriptor& d) { record.*d.field = DefaultSettings.*d.field; }

// A custom application is a caption plus a path, and either one failing resets both. After
// validation, a caption never survives without its path, nor a path without its caption.
void resetCustomApplication(AppSettings& record, const SettingDescriptor& d) {
  record.*d.field = DefaultSettings.*d.field;
  record.*d.pairedField = DefaultSettings.*d.pairedField;
}

// value is a reference into the record, so each rule either keeps the text as it stands or
// replaces the whole field.
void validateOne(AppSettings& record, const SettingDescriptor& d) {
  QString& value = record.*d.field;
  switch (d.rule) {
    case R::Flag:
      if (!fctIsSettingFlag(value)) resetToDefault(record, d);
      break;
    case R::Range:
      if (!fctIsSettingInRange(value, d.min, d.max)) resetToDefault(record, d);
      break;
    case R::FolderExists:
      // An empty text fails before the disk is asked. Both PATH keys default to empty, so a
      // failing folder ends up empty.
      if (value.isEmpty() || !fctFolderExists(value)) resetToDefault(record, d);
      break;
    case R::AppCaption:
      // Only emptiness is tested here; the path half is checked next, at rank 51 or 53, and resets
      // both if it fails.
      if (value.isEmpty()) resetCustomApplication(record, d);
      break;
    case R::AppPath:
      if (value.isEmpty() || !fctFileExists(value)) resetCustomApplication(record, d);
      break;
    case R::Url:
      if (!fctCheckUrl(value, false)) resetToDefault(record, d);
      break;
    case R::TrimmedMax255:
      // Only the length test uses the trimmed text; the stored value keeps its surrounding blanks.
      // An empty FindFile passes.
      if (value.trimmed().size() > 255) resetToDefault(record, d);
      break;
    // SmallAuto is forced back to its default "1" at every validation, whatever the file says.
    case R::AlwaysDefault: resetToDefault(record, d); break;
    case R::NotEmpty:
      if (value.isEmpty()) resetToDefault(record, d);
      break;
  }
}
}  // namespace

std::span<const SettingDescriptor> settingDescriptors() { return kDescriptors; }

std::span<const SettingDescriptor* const> settingDescriptorsInValidationOrder() { return kValidationOrder; }

QString fctGetSettingsFile() { return fctJoinPath(programFolder(), kSettingsFileName); }

// Exact text only: " 1", "2" or "true" fail, and validateOne then resets the field to its default.
bool fctIsSettingFlag(const QString& strValue) { return strValue == u"0" || strValue == u"1" || strValue == u"-1"; }

bool fctSettingFlagIsOn(const QString& strValue) { return strValue == u"1" || strValue == u"-1"; }

bool fctIsSettingInRange(const QString& strValue, double dblMin, double dblMax) {
  // Plain decimal text only ("2.5", "-3", " 7 "): no exponents, no thousands separators,
  // no locale, no "inf" or "nan".
  const QString text = strValue.trimmed();
  // An empty or all-blank value is never in range, so a missing key falls back to its default.
  if (text.isEmpty()) return false;
  qsizetype i = 0;
  // At most one leading sign, then digits with at most one point: "-3" and "2.5" pass, while
  // "1e3", "1,000" and "1.2.3" fail.
  if (text[0] == u'+' || text[0] == u'-') ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c >= u'0' && c <= u'9')
      digits = true;
    else if (c == u'.' && !point)
      point = true;
    else
      return false;
  }
  // A sign or point alone, such as "-" or ".", has no digit and fails.
  if (!digits) return false;
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && value >= dblMin && value <= dblMax;
}

// Rebuilt from the table each time, so any change made to DefaultSettings in between is undone.
void subSetDefaultSettings() { DefaultSettings = defaultRecord(); }

// Works on the global Settings only; fillRecord runs the same steps for any record.
void subValidateSettings() {
  for (const SettingDescriptor* d : kValidationOrder) validateOne(Settings, *d);
}

// Every field takes its default, except that ConfirmDelCb and AddShortcut, whose defaults are "1",
// are turned off.
void subResetSettings() {
  subSetDefaultSettings();
  Settings = DefaultSettings;
  Settings.ConfirmDelCb = QStringLiteral("0");
  Settings.AddShortcut = QStringLiteral("0");
}

QString fctSettingsValue(const IniDocument& document, const QString& section, const QString& key) {
  // A missing section or key gives an empty text. The cut keeps the first 749 characters, so no
  // reading ever sees a longer value.
  return document.value(section, key).value_or(QString()).left(kMaxValueLength);
}

QString fctIniRead(const QString& strSection, const QString& strKey, const QString& strFile) {
  return fctSettingsValue(readIniFile(strFile), strSection, strKey);
}

bool subIniWrite(const QString& strSection, const QString& strKey, const QString& strValue, const QString& strFile) {
  // A file already marked unreadable in this run is left alone.
  if (fctSettingsFileKept(strFile)) return false;
  IniReadResult read = readIniFileChecked(strFile);
  // Unlike fctReadSettingsDocument, an unreadable file here shows no message and is not added to
  // the kept list; the call only returns false.
  if (read.status == IniReadResult::Status::Unreadable) return false;
  // The key is written in upper case, as subWriteSettingsFile does, so both writers use the same
  // spelling.
  read.document.setValue(strSection, strKey.toUpper(), strValue);
  return writeIniFile(strFile, read.document).ok;
}

namespace {
// The settings files that stood there but could not be read in this run.
QStringList& keptFiles() {
  // A function-local static, created on first use, so it is ready whenever it is first asked for.
  // Entries are matched by exact path text.
  static QStringList files;
  return files;
}

// Every field is overwritten, so nothing of the record's earlier values survives. A key absent
// from the document comes back empty, and an empty value fails every rule except TrimmedMax255
// and, depending on fctCheckUrl, Url.
void fillRecord(AppSettings& record, const IniDocument& document) {
  for (const SettingDescriptor& d : kDescriptors)
    record.*d.field = fctSettingsValue(document, QString::fromLatin1(d.section), QString::fromLatin1(d.key));
  // Validation follows rank, not table order, so each caption is checked before its path.
  for (const SettingDescriptor* d : kValidationOrder) validateOne(record, *d);
}
}  // namespace

bool fctSettingsFileKept(const QString& strFile) { return keptFiles().contains(strFile); }

std::optional<IniDocument> fctReadSettingsDocument(const QString& strFile) {
  IniReadResult read = readIniFileChecked(strFile);
  // Any status but Unreadable hands out the document as readIniFileChecked produced it.
  if (read.status != IniReadResult::Status::Unreadable) return std::move(read.document);
  // A file already kept returns quietly, so the warning appears only once per file per run.
  if (fctSettingsFileKept(strFile)) return std::nullopt;
  // The run goes on with the defaults; written back, they would take the place of
  // everything the file holds.
  keptFiles().append(strFile);
  // The errno of the failed read is shown as the system's text, followed by the file's path line.
  msgBox(QStringLiteral("Error: The settings file could not be read (%1). It is left as it is, and the settings "
                        "and favorites of this session are not saved.")
                 .arg(QString::fromLocal8Bit(std::strerror(read.errnoValue))) +
             filePathLine(strFile),
         PromptButtons::Ok, PromptIcon::Warning);
  return std::nullopt;
}

void fctReadSettingsInto(AppSettings& record, const QString& file) {
  // Takes the document whatever the read status, with no message and no kept-file entry. It
  // validates against DefaultSettings as it stands, which must already be filled.
  fillRecord(record, readIniFileChecked(file).document);
}

void subReadSettingsFile() {
  subSetBusyCursor();
  // Defaults come first, since validation restores bad values from DefaultSettings.
  subSetDefaultSettings();
  // An unreadable file yields an empty document here, so Settings is filled as from a file with no
  // keys.
  fillRecord(Settings, fctReadSettingsDocument(fctGetSettingsFile()).value_or(IniDocument()));
  subSetDefaultCursor();
}

void subWriteSettingsFile() {
  subSetBusyCursor();
  const QString file = fctGetSettingsFile();
  // Settings is validated before writing, so an invalid value in memory is replaced by its default
  // both in Settings and on disk.
  subValidateSettings();
  // Read before the check, which may make a read-only file writable: a file that cannot be
  // read is not touched at all.
  std::optional<IniDocument> document;
  // A kept file is neither read again nor written: document stays empty and the write is skipped.
  if (!fctSettingsFileKept(file)) document = fctReadSettingsDocument(file);
  if (document && fctCheckSettingsWritable(file)) {
    // Keys are set on the document read from the file, so its other sections and keys are written
    // back as they were.
    for (const SettingDescriptor& d : kDescriptors)
      document->setValue(QString::fromLatin1(d.section), QString::fromLatin1(d.key).toUpper(), Settings.*d.field);
    const IniWriteResult result = writeIniFile(file, *document);
    // A failed write is reported through the errno mapping with PathKind::File; for example,
    // ENOENT becomes 53.
    if (!result.ok) subShowError(runtimeErrorFromErrno(result.errnoValue));
  }
  subSetDefaultCursor();
}

bool fctCheckSettingsWritable(const QString& strFile) {
  // The folder must take a new file too: the file is replaced, not rewritten in place.
  const QFileInfo folder(QFileInfo(strFile).absolutePath());
  // An empty path, a missing folder or a folder that cannot be written fails before the file's own
  // attribute is looked at.
  bool writable = !strFile.isEmpty() && folder.isDir() && folder.isWritable();
  // A read-only file is set to normal and checked again; if the attribute stays, the file counts
  // as protected.
  if (writable && fctHasFileAttribute(strFile, kAttrReadOnly)) {
    subSetFileAttributes(strFile, kAttrNormal);
    writable = !fctHasFileAttribute(strFile, kAttrReadOnly);
  }
  if (writable) return true;
  // Shown for every failure, including an empty path or an unwritable folder.
  msgBox(QStringLiteral("Settings are protected, cannot apply to file."), PromptButtons::Ok, PromptIcon::Information);
  return false;
}
