/*
 * Opens documents and addresses and starts programs through the platform services, reporting
 * shell-style answer codes. shellOpen picks the route. An allowed address goes to the desktop
 * opener, and a bare name found on the search path is started as a program. A missing path gives
 * code 2, a .desktop file is launched as an entry, and an ELF file or script is started detached
 * in the program folder. Anything else goes to the desktop opener. subShellOpen wraps this with a
 * busy cursor and an ErrorScope, then shows fctShellErrorText for the code when that text is not
 * empty.
 */
#include "core/ShellOpen.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/Cursor.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "platform/PlatformServices.h"

namespace {

// The shell's answer codes that the messages speak of.
constexpr int kOpened = 42;
// fctShellErrorText has text for 2 and 11 but none for 42 or 31, so success and a missing
// association both pass without a message.
constexpr int kFileNotFound = 2;
constexpr int kInvalidProgram = 11;
constexpr int kNoAssociation = 31;

// Only these schemes go to the desktop opener as addresses; anything else is a path, so a
// text from outside cannot pick an arbitrary URL handler.
bool isAddress(const QString& text) {
  static const QRegularExpression address(QStringLiteral("^(?:(?:https?|ftp|file)://|mailto:)"),
                                          QRegularExpression::CaseInsensitiveOption);
  return address.match(text).hasMatch();
}

// Executable bit alone is not enough: files on FAT and NTFS mounts all carry it.
bool looksLikeProgram(const QFileInfo& info) {
  // Only the first four bytes are read. A file that cannot be opened for reading is not treated as
  // a program and goes to the desktop opener instead.
  if (!info.isFile() || !info.isExecutable()) return false;
  QFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(4);
  return head.startsWith(
             "\x7f"
             "ELF") ||
         head.startsWith("#!");
}

int openWithDesktop(const QString& documentOrAddress) {
  QUrl url;
  if (isAddress(documentOrAddress)) {
    url = QUrl(documentOrAddress);
  } else {
    const QFileInfo info(documentOrAddress);
    // An empty text or a path that does not exist gives 2, without asking the desktop.
    if (documentOrAddress.isEmpty() || !info.exists()) return kFileNotFound;
    url = QUrl::fromLocalFile(info.absoluteFilePath());
  }
  // An opener failure gives 31, which has no message text.
  return platform().opener->openUrl(url) ? kOpened : kNoAssociation;
}

// An application the desktop describes: its entry says how it is started, so it is never
// run by a word of its command line.
bool isDesktopEntry(const QFileInfo& info) {
  return info.isFile() && info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
}

// The parameter becomes at most one item: an address as it stands, or any other text as an
// absolute local file. An empty parameter passes no items.
int startEntry(const QString& entryFile, const QString& parameters) {
  QList<QUrl> items;
  if (isAddress(parameters))
    items << QUrl(parameters);
  else if (!parameters.isEmpty())
    items << QUrl::fromLocalFile(QFileInfo(parameters).absoluteFilePath());
  return platform().opener->launchEntry(entryFile, items) ? kOpened : kInvalidProgram;
}

int startProgram(const QString& program, const QString& parameters) {
  // The whole parameter text is one argument, not split at blanks: "a b" reaches the program as
  // the single argument "a b".
  const QStringList arguments = parameters.isEmpty() ? QStringList() : QStringList{parameters};
  return platform().launcher->startDetached(program, arguments, programFolder()) ? kOpened : kInvalidProgram;
}

int shellOpen(const QString& parameters, const QString& file) {
  if (isAddress(file)) return openWithDesktop(file);
  // A name without a slash is first looked up on the search path. If it is found there, a program
  // by that name wins over a file with the same name in the current folder.
  if (!file.contains(QLatin1Char('/'))) {
    const QString program = QStandardPaths::findExecutable(file);
    if (!program.isEmpty()) return startProgram(program, parameters);
  }
  const QFileInfo info(file);
  if (!info.exists()) return kFileNotFound;
  if (isDesktopEntry(info)) return startEntry(info.absoluteFilePath(), parameters);
  if (looksLikeProgram(info)) return startProgram(info.absoluteFilePath(), parameters);
  return openWithDesktop(file);
}

}  // namespace

// Any code not listed yields an empty text, which subShellOpen treats as nothing to report.
QString fctShellErrorText(int code) {
  switch (code) {
    case 0: return QStringLiteral("Insufficent system memory or corrupt program file");
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Invalid path");
    case 5: return QStringLiteral("Sharing or Protection Error");
    case 6: return QStringLiteral("Seperate data segments are required for each task");
    case 8: return QStringLiteral("Insufficient memory to load the program");
    case 10: return QStringLiteral("Incorrect Windows version");
    case 11: return QStringLiteral("Invalid program file");
    case 12: return QStringLiteral("Program file requires a different operating system");
    case 13: return QStringLiteral("Program requires MS-DOS 4.0");
    case 14: return QStringLiteral("Unknown program file type");
    case 15: return QStringLiteral("Windows program does not support protected memory mode");
    case 16: return QStringLiteral("Invalid use of data segments when loading a second instance of a program");
    case 19: return QStringLiteral("Attempt to load a compressed program file");
    case 20: return QStringLiteral("Invalid dynamic link library");
    case 21: return QStringLiteral("Program requires Windows 32-bit extensions");
    default: return {};
  }
}

// An empty file means the target is in parameters. That text is copied back into the caller's file
// and sent straight to the desktop opener, skipping the program lookup.
void subShellOpen(const QString& parameters, QString& file, int& showMode) {
  ErrorScope scope;
  if (showMode == 0) showMode = 3;
  subSetBusyCursor();
  scope.run([&] {
    int code = 0;
    if (file.isEmpty()) {
      file = parameters;
      code = openWithDesktop(file);
    } else {
      code = shellOpen(parameters, file);
    }
    const QString text = fctShellErrorText(code);
    if (!text.isEmpty())
      msgBox(QStringLiteral("The following error has occured: \n") + text, PromptButtons::Ok, PromptIcon::Warning);
  });
  subSetDefaultCursor();
}

void subShellOpenValue(const QString& parameters, QString file, int showMode) {
  subShellOpen(parameters, file, showMode);
}

// The title is appended to the subject before encoding. Characters such as "&", "=", "?" and
// blanks become %-escapes.
void subSendSupportMail(const QString& subject) {
  // Percent-encoded, so that a subject cannot add fields ("&cc=") to the mail.
  const QString address = QStringLiteral("mailto:") + AppInfo::kSupportAddress + QStringLiteral("?Subject=") +
                          QString::fromLatin1(QUrl::toPercentEncoding(subject + AppInfo::kTitle));
  // Passes an empty file, so subShellOpen takes the mailto address from parameters.
  subShellOpenValue(address, QString());
}

QString fctFindAssociatedExe(const QString& pathOrAddress) {
  QString program;
  if (pathOrAddress.isEmpty()) return program;
  ErrorScope scope;
  scope.run([&] {
    // A path that does not exist gives an empty result without asking the platform; addresses are
    // not checked for existence.
    if (!isAddress(pathOrAddress) && !QFileInfo::exists(pathOrAddress)) return;
    program = platform().associations->entryFor(pathOrAddress);
  });
  return program;
}

QString fctImageEditorProgram() {
  static constexpr const char* kImageEditors[] = {"gimp", "krita", "pinta", "kolourpaint"};
  for (const char* name : kImageEditors) {
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!found.isEmpty()) return found;
  }
  // The result is never empty: when no editor is found, the first name is returned as a bare name.
  return QString::fromLatin1(kImageEditors[0]);
}

// A sample http address stands for any web address; as an address, it is not checked for
// existence.
QString fctWebBrowserProgram() { return fctFindAssociatedExe(QStringLiteral("http://localhost/")); }
