/*
 * Runs the browser's commands on the file list's selection: deleting, renaming, opening with
 * another program, the information box and the HTML image tag. They read the selection from the
 * shared strSelFolder, strSelFileName and strSelFilePath and from the loaded file tree's list.
 * They report through message boxes and ErrorScope. The information text is built from helpers in
 * the unnamed namespace: measuring a picture, naming its type, formatting times and finding the
 * drive root. Busy-cursor calls are paired with a reset to the default cursor after the guarded
 * work.
 */
#include "browser/FileOperations.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeDatabase>
#include <QStorageInfo>

#include "browser/BrowserProcedures.h"
#include "browser/FileCommands.h"
#include "browser/FileListView.h"
#include "browser/frmFileRenamer.h"
#include "browser/frmFiletree.h"
#include "browser/frmRename.h"
#include "core/AppError.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FileChecks.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/ShellOpen.h"
#include "core/Twips.h"
#include "pictures/PictureLoader.h"
#include "platform/PlatformServices.h"

namespace {

// Length to which fctShortenText cuts paths shown in messages and in the information text.
constexpr int kPathLength = 50;
const QString kNotAvailable = QStringLiteral("<not available>");

// What measure found; when loaded stays false the numbers stay zero and the caller shows "not
// available".
struct Measured {
  bool loaded = false;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

// A bitmap's own colour depth from its header (the decoded picture is always deeper).
int bitmapHeaderDepth(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  // A BMP file header is 14 bytes, followed by the DIB header. Thirty bytes reach the bit count of
  // either header layout; a shorter or non-"BM" file gives 0.
  const QByteArray head = file.read(30);
  if (head.size() < 30 || !head.startsWith("BM")) return 0;
  // Reads a little-endian 16-bit value at the given offset.
  const auto u16 = [&](int at) { return int(uchar(head[at])) | int(uchar(head[at + 1])) << 8; };
  const int headerSize = u16(14);
  // A 12-byte core header keeps its bit count at offset 24 (14 + 10); the longer info headers keep
  // it at 28 (14 + 14).
  return headerSize == 12 ? u16(24) : u16(28);
}

// Depth implied by the decoded format; RGB32 counts as 24 since its fourth byte is padding, and
// unlisted formats are 32 only with alpha.
int decodedDepth(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8: return 8;
    case QImage::Format_RGB16: return 16;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return 24;
    default: return image.hasAlphaChannel() ? 32 : 24;
  }
}

// An AppError from the loader leaves loaded false instead of failing the info box; other
// exceptions still propagate.
Measured measure(const QString& path) {
  Measured m;
  try {
    const QImage image = PictureLoader::loadImage(path);
    if (image.isNull()) return m;
    m.loaded = true;
    m.width = image.width();
    m.height = image.height();
    // A BMP's header depth wins; for other files, or an unreadable header (0), the decoded format
    // decides.
    const int header = bitmapHeaderDepth(path);
    m.bitsPerPixel = header > 0 ? header : decodedDepth(image);
  } catch (const AppError&) {
  }
  return m;
}

// Matched exactly, so upperExt must arrive in upper case with its dot, as the table holds it.
QString typeTextOf(const QString& upperExt, const QString& fileName, bool encrypted) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".BMP", "BMP - Windows Bitmap"},
      {".DIB", "DIB - Windows Bitmap"},
      {".JPG", "JPG - JPEG / JFIF"},
      {".GIF", "GIF - CompuServe GIF"},
      {".JPEG", "JPEG - JPEG / JFIF"},
      {".WMF", "WMF - Windows Metafile"},
      {".EMF", "EMF - Windows Enhanced Metafile"},
      {".ICO", "ICO - Windows Icon Picture"},
      {".CUR", "CUR - Windows Mousecursor"},
  };
  for (const auto& [ext, text] : kTypes)
    if (upperExt == QLatin1String(ext)) return QString::fromLatin1(text);
  // Takes the four characters before the last one, e.g. "cat.bmpx" gives ".bmp", so "Encrypted
  // .bmp File".
  if (encrypted) return QStringLiteral("Encrypted ") + fileName.right(5).left(4) + QStringLiteral(" File");
  return QStringLiteral("UNKNOWN");
}

QString timeText(const QDateTime& time) {
  // An invalid time, as birthTime gives where the file system keeps none, shows as empty text.
  if (!time.isValid()) return {};
  const QLocale locale = QLocale::system();
  return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(time.time(), QLocale::LongFormat);
}

// Mount root of the path with a trailing slash, e.g. "/media/usb" becomes "/media/usb/"; an
// unknown root falls back to "/".
QString driveOf(const QString& path) {
  QString root = QStorageInfo(path).rootPath();
  if (root.isEmpty()) root = QStringLiteral("/");
  return root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
}

QString ownExecutableName() {
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  // Falls back to a fixed name when the application path yields no file name.
  return name.isEmpty() ? QStringLiteral("glimmerpane") : name;
}

}  // namespace

void subDeleteSelectedFiles(bool pbitRecycle) {
  ErrorScope scope;
  // The count is taken before asking, so an empty selection never reaches the question.
  const int n = fctCountSelectedFiles();
  if (n == 0) {
    msgBox(QStringLiteral("No file found, please select a file."), PromptButtons::Ok, PromptIcon::Information);
    return;
  }
  QString question;
  if (pbitRecycle)
    question = QStringLiteral("Delete selected ") +
               (n == 1 ? QStringLiteral("file") : QString::number(n) + QStringLiteral(" files")) +
               QStringLiteral(" to recyle bin?");
  else
    question = QStringLiteral("Delete ") +
               (n == 1 ? QStringLiteral("the selected file")
                       : QStringLiteral("all ") + QString::number(n) + QStringLiteral(" selected files")) +
               QStringLiteral("?\n\nWARNING: You can not undo this action!");
  // Cancel is the default answer and anything but Ok leaves the files untouched.
  if (msgBox(question, PromptButtons::OkCancel, pbitRecycle ? PromptIcon::Question : PromptIcon::Warning,
             TitleSuffix::Warning, PromptAnswer::Cancel) != PromptAnswer::Ok)
    return;
  scope.run([&] {
    frmFiletree* browser = loadedFiletree();
    if (!browser) return;
    FileListView* list = browser->FileList();
    // A copy of the folder, so every path in the loop is joined to the folder as it stood when the
    // loop began.
    const QString folder = strSelFolder;
    for (int i = 0; i < list->listCount(); ++i) {
      if (!list->isSelected(i)) continue;
      const QString path = fctJoinPath(folder, list->entry(i));
      if (path.isEmpty()) continue;
      // The first failure ends the loop; files already deleted stay deleted.
      if (!fctDeleteFile(path, true, pbitRecycle)) {
        msgBox(QStringLiteral("Error deleting file, canceling process!\nFile: ") + fctShortenText(path, kPathLength),
               PromptButtons::Ok, PromptIcon::Critical);
        break;
      }
    }
  });
  // Refreshes even when the loop stopped early or no file tree was loaded, so the list shows what
  // is left.
  subRefreshFileList(QStringLiteral("delete"));
}

void subDeleteSelectedFilesFromToolPanel() {
  const KeyState* keys = platform().keys;
  // Without key state the Shift test is false, so deletion goes to the trash.
  subDeleteSelectedFiles(!(keys && keys->shiftDown()));
}

void subRenameSelectedFiles() {
  const int count = fctCountSelectedFiles();
  if (count == 0) {
    msgBox(QStringLiteral("No file found, please select a file."), PromptButtons::Ok, PromptIcon::Information);
    return;
  }
  // Several files go to the batch renamer without the picture type check, which only the
  // single-file dialog needs.
  if (count > 1) {
    subShowFileRenamer();
    return;
  }
  // The type check shows its own message.
  QString extension = fctGetExtension(strSelFileName, true, true);
  if (!fctIsPictureExtension(extension, true, true, false)) return;
  subShowRenameDialog();
}

void subOpenSelectedFileWith(const QString& pstrProgram) {
  if (!fctCheckSingleFileSelected(true)) return;
  QString ext = fctGetExtension(strSelFileName, true, true);
  if (!fctIsPictureExtension(ext, true, false, false)) return;
  QString program;
  // Each code maps to its program; an unknown code returns before anything is opened.
  if (pstrProgram == QLatin1String("pb"))
    program = fctImageEditorProgram();
  else if (pstrProgram == QLatin1String("ie"))
    program = fctWebBrowserProgram();
  else if (pstrProgram == QLatin1String("default"))
    program = fctFindAssociatedExe(strSelFilePath);
  else
    return;
  int show = 3;
  subShellOpen(strSelFilePath, program, show);
}

QString fctFileInfoText(const QString& filePath, const QString& fileName, const QString& folder) {
  const QString ext = fctGetExtension(fileName, true, true);
  // Each extension check gets its own copy, so ext stays as read for the type text and the
  // "Ending" line.
  QString checked = ext;
  const bool encrypted = fctIsPictureExtension(checked, false, true, true);
  QString colour = kNotAvailable, width = kNotAvailable, height = kNotAvailable;
  QString plainExt = ext;
  // An encrypted file is never treated as a plain picture, so it is not measured.
  const bool picture = !encrypted && fctIsPictureExtension(plainExt, false, false, false);
  if (picture) {
    const Measured m = measure(filePath);
    if (m.loaded) {
      colour = QString::number(m.bitsPerPixel) + QStringLiteral("-Bit");
      width = QString::number(m.width) + QStringLiteral(" Pixel (") +
              plainNumberText(fctPixelsToCmX(m.width, false), 2) + QStringLiteral(" cm)");
      height = QString::number(m.height) + QStringLiteral(" Pixel (") +
               plainNumberText(fctPixelsToCmY(m.height, false), 2) + QStringLiteral(" cm)");
    }
    // For these types the depth is blanked even when measuring worked.
    static const QStringList unmeasuredDepth = {QStringLiteral(".WMF"), QStringLiteral(".EMF"), QStringLiteral(".ICO"),
                                                QStringLiteral(".CUR")};
    if (unmeasuredDepth.contains(ext)) colour = kNotAvailable;
  }
  // Plain pictures keep their associated program, encrypted files name this application, and
  // everything else shows "not available".
  QString application = fctFindAssociatedExe(filePath);
  if (encrypted)
    application = ownExecutableName();
  else if (!picture)
    application = kNotAvailable;

  const QFileInfo info(filePath);
  const QString description = QMimeDatabase().mimeTypeForFile(info).comment();
  const QString tab = QStringLiteral("\t");
  QStringList lines;
  // Short labels take two tabs and the longer ones (Last Edited, Last Accessed, Application) one,
  // so the values line up in one column.
  lines << QStringLiteral("Type: ") + tab + tab + typeTextOf(ext, fileName, encrypted) + QStringLiteral(" (") +
               description + QLatin1Char(')')
        << QString() << QStringLiteral("Drive: ") + tab + tab + driveOf(filePath)
        << QStringLiteral("Path: ") + tab + tab + fctShortenText(folder, kPathLength) << QString()
        << QStringLiteral("Name: ") + tab + tab + fileName << QStringLiteral("Ending: ") + tab + tab + ext << QString()
        << QStringLiteral("Size: ") + tab + tab + fctFormatFileSizeKB(filePath, 3, true) << QString()
        << QStringLiteral("Created: ") + tab + tab + timeText(info.birthTime())
        << QStringLiteral("Last Edited: ") + tab + timeText(info.lastModified())
        << QStringLiteral("Last Accessed: ") + tab + timeText(info.lastRead()) << QString()
        << QStringLiteral("Application: ") + tab + fctShortenText(application, kPathLength) << QString()
        << QStringLiteral("Width: ") + tab + tab + width << QStringLiteral("Height: ") + tab + tab + height
        << QStringLiteral("Color: ") + tab + tab + colour;
  // The empty strings in the list become blank lines between the groups.
  return lines.join(QLatin1Char('\n'));
}

void subShowFileInfo() {
  if (!fctCheckSingleFileSelected(true)) return;
  subSetBusyCursor();
  ErrorScope scope;
  QString text;
  // If building the text fails it stays empty and no box appears; the cursor is reset either way.
  scope.run([&] { text = fctFileInfoText(strSelFilePath, strSelFileName, strSelFolder); });
  if (!text.isEmpty()) msgBox(text, PromptButtons::Ok, PromptIcon::Information, TitleSuffix::FileInfo);
  subSetDefaultCursor();
}

QString fctImgTag(const QString& pstrFile) {
  const QChar q = QLatin1Char('"');
  QString size;
  // Width and height are added only when the file exists and its size can be read; otherwise the
  // tag has no size attributes.
  if (fctFileExists(pstrFile)) {
    try {
      const QSize natural = PictureLoader::pictureSize(pstrFile);
      size = QStringLiteral(" WIDTH=") + q + QString::number(natural.width()) + q + QStringLiteral(" HEIGHT=") + q +
             QString::number(natural.height()) + q;
    } catch (const AppError&) {
    }
  }
  // The path and the name are text inside quoted attribute values: a name holding a quote
  // or an angle bracket must not end the value or the tag.
  return QStringLiteral("<IMG SRC=") + q + pstrFile.toHtmlEscaped() + q + size + QStringLiteral(" BORDER=") + q +
         QLatin1Char('0') + q + QStringLiteral(" ALT=") + q + fctGetFileName(pstrFile).toHtmlEscaped() + q +
         QLatin1Char('>');
}

void subCopyImgTagToClipboard(const QString& pstrFile) {
  if (pstrFile.isEmpty()) return;
  ErrorScope scope;
  subSetBusyCursor();
  QString tag;
  scope.run([&] { tag = fctImgTag(pstrFile); });
  // The cursor returns to normal before the clipboard step, whatever the tag step did.
  subSetDefaultCursor();
  scope.run([&] { subCopyTextToClipboard(tag); });
}

void subCopySelectedImgTag() {
  if (!fctCheckSingleFileSelected(true)) return;
  subCopyImgTagToClipboard(strSelFilePath);
}
