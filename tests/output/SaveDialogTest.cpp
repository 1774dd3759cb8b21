/*
 * Tests the save dialog by opening it through subOpenSaveDialog with a modal runner that returns
 * at once, so the dialog stays loaded in FormRegistry and each test drives its widgets and click
 * handlers directly. ScriptedPrompts records every message box with its title, text, buttons and
 * icon, and hands back the answers queued on it. The fixture points GLIMMERPANE_HOME and
 * XDG_CACHE_HOME at temporary folders and puts the old values back afterwards. Whether the dialog
 * closed is judged by flushing deferred deletes and checking whether its QPointer went null.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "output/frmSave.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindows.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"

namespace {

// Builds a smooth colour gradient in which each channel stays inside the byte range: red runs from
// 40 to at most 199, green from 30 to at most 209, and blue falls from 200 to just above 100. For
// example, a 96x64 picture starts at (40, 30, 200).
QImage testPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb(40 + x * 160 / width, 30 + y * 180 / height, 200 - (x + y) * 100 / (width + height)));
  return image;
}

// Mean absolute difference per colour channel, from 0 to 255, taken over the size of a; callers
// first assert that b has the same size. A picture whose channels are each off by 3 scores 3.0.
double meanError(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

// An unreadable or missing file gives an empty array, the same as an empty file.
QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveDialogTest : public ::testing::Test {
 protected:
  // Each test starts from default settings with CheckJpgDll at "1", which keeps the JPG library
  // warning of JpegHintComesFirstWhileTheLibraryCheckIsOff from appearing. The C locale fixes the
  // decimal point in the File Info centimetre figures.
  void SetUp() override {
    subInitGlobals();
    Settings = DefaultSettings;
    Settings.CheckJpgDll = QStringLiteral("1");
    ErrorReporter::reset();
    FormRegistry::instance().clear();
    registerPictureForms();
    platformFake.screen.size = QSize(1024, 768);
    QLocale::setDefault(QLocale::c());
    // The previous values are kept so that TearDown can restore them.
    previousHome_ = qgetenv("GLIMMERPANE_HOME");
    previousCache_ = qgetenv("XDG_CACHE_HOME");
    qputenv("GLIMMERPANE_HOME", home_.path().toUtf8());
    qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
  }
  void TearDown() override {
    // One test strips write permission from home_; it is given back so the temporary directory can
    // be removed.
    QFile::setPermissions(home_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("GLIMMERPANE_HOME", previousHome_);
    qputenv("XDG_CACHE_HOME", previousCache_);
    QLocale::setDefault(QLocale::system());
    // Dialogs close through deferred deletion, so pending deletes are flushed before the registry
    // is cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::instance().clear();
  }

  // The dialog as the views' Save command leaves it, without running it modally.
  frmSave* open(const QImage& picture) {
    // With a no-op runner, subOpenSaveDialog returns while the dialog is still open; this returns
    // null if no frmSave was loaded.
    setModalRunner([](QDialog*) {});
    subOpenSaveDialog(picture);
    return qobject_cast<frmSave*>(FormRegistry::instance().loaded(QStringLiteral("frmSave")));
  }
  // A closed dialog is destroyed only once the DeferredDelete events run, and that is when the
  // guarded pointer turns null.
  static bool closed(const QPointer<frmSave>& dialog) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }
  // Index 1 is the JPEG type, which turns the quality box on; index 0 writes BMP.
  void chooseJpeg(frmSave* dialog, const QString& quality) {
    dialog->cboFileType()->setCurrentIndex(1);
    dialog->txtQuality()->setText(quality);
  }
  std::vector<QString> texts() const {
    std::vector<QString> all;
    for (const auto& shown : prompts.shown()) all.push_back(shown.text);
    return all;
  }

  // dir_ is the target folder, home_ stands in for the program folder and cache_ for the user
  // cache.
  QTemporaryDir dir_;
  QTemporaryDir home_;
  QTemporaryDir cache_;
  QByteArray previousHome_;
  QByteArray previousCache_;
  FakePlatform platformFake;
  ScriptedPrompts prompts;
};

// notes.txt is not counted while b.BMP is, so the file count matches picture extensions whatever
// their case. The suggested name takes the browser selection without its extension and puts "$" in
// front.
TEST_F(SaveDialogTest, StartsWithTheBrowserSelectionOrTheProgramFolder) {
  for (const char* name : {"a.jpg", "b.BMP", "notes.txt", "c.gif"})
    QFile(dir_.filePath(name)).open(QIODevice::WriteOnly);
  strSelFileName = QStringLiteral("holiday.jpg");
  strSelFolder = dir_.path();
  Settings.SaveFormat = QStringLiteral("1");
  Settings.SaveJpgQuality = QStringLiteral("77");
  QPointer<frmSave> dialog = open(testPicture(40, 30));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save Picture"));
  EXPECT_EQ(dialog->saveFilename()->text(), QStringLiteral("$holiday"));
  EXPECT_EQ(dialog->folderPath(), dir_.path());
  EXPECT_EQ(dialog->lblFilesCount()->text(), QStringLiteral("3 Files Found"));
  EXPECT_EQ(dialog->cboFileType()->currentIndex(), 1);
  EXPECT_TRUE(dialog->txtQuality()->isEnabled());
  EXPECT_EQ(dialog->txtQuality()->text(), QStringLiteral("77"));
  EXPECT_EQ(strActiveForm, QStringLiteral("frmSave"));
  EXPECT_TRUE(bitAppBusy);

  // Switching to BMP disables the quality box.
  dialog->cboFileType()->setCurrentIndex(0);
  EXPECT_FALSE(dialog->txtQuality()->isEnabled());
  // Clicking a listed file copies its base name, and the tooltip shows the full name with its size
  // in KB, which is 0 for the empty test file.
  dialog->SaveFiles_Click(dialog->saveFiles()->item(0));
  EXPECT_EQ(dialog->saveFilename()->text(), QStringLiteral("a"));
  EXPECT_EQ(dialog->saveFiles()->toolTip(), QStringLiteral("[a.jpg], 0 KB"));

  // Cancel closes the dialog, clears the busy flag, hands the active form back to the main window
  // and asks nothing.
  dialog->SaveCancel_Click();
  EXPECT_TRUE(closed(dialog));
  EXPECT_EQ(strActiveForm, QStringLiteral("MDIFormMain"));
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(prompts.count(), 0u);

  // With no selection, the name falls back to "newglim" and the folder to GLIMMERPANE_HOME, which
  // holds no pictures.
  strSelFileName.clear();
  strSelFolder.clear();
  dialog = open(testPicture(40, 30));
  EXPECT_EQ(dialog->saveFilename()->text(), QStringLiteral("newglim"));
  EXPECT_EQ(dialog->folderPath(), home_.path());
  EXPECT_EQ(dialog->lblFilesCount()->text(), QStringLiteral("No File Found"));
}

// An empty name disables the save button. Forbidden path characters are dropped both when typed
// and when set as a whole, as a paste would be.
TEST_F(SaveDialogTest, NameAndQualityBoxesDropForbiddenKeys) {
  QPointer<frmSave> dialog = open(testPicture(10, 10));
  dialog->saveFilename()->clear();
  EXPECT_FALSE(dialog->imgSave()->isEnabled());
  for (QChar c : QStringLiteral("a/\\:*?\"<>|b")) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(dialog->saveFilename(), &key);
  }
  EXPECT_EQ(dialog->saveFilename()->text(), QStringLiteral("ab"));
  EXPECT_TRUE(dialog->imgSave()->isEnabled());
  dialog->saveFilename()->setText(QStringLiteral("x/y:z"));  // pasted
  EXPECT_EQ(dialog->saveFilename()->text(), QStringLiteral("xyz"));

  dialog->cboFileType()->setCurrentIndex(1);
  dialog->txtQuality()->clear();
  // The quality box keeps only digits: "4x2." becomes "42".
  for (QChar c : QStringLiteral("4x2.")) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(dialog->txtQuality(), &key);
  }
  EXPECT_EQ(dialog->txtQuality()->text(), QStringLiteral("42"));
  // fctCheckQuality clamps to 1..100, turns text that is empty or not a number into 100, and
  // writes the corrected value back into the box.
  const struct {
    const char* typed;
    const char* shown;
    qint16 quality;
  } cases[] = {{"0", "1", 1}, {"250", "100", 100}, {"abc", "100", 100}, {"", "100", 100}, {"75", "75", 75}};
  for (const auto& c : cases) {
    dialog->txtQuality()->setText(QLatin1String(c.typed));
    EXPECT_EQ(dialog->fctCheckQuality(), c.quality) << c.typed;
    EXPECT_EQ(dialog->txtQuality()->text(), QLatin1String(c.shown)) << c.typed;
  }
}

// Index -1 still writes BMP. The dotted name "tree.old" keeps its dot and gets ".bmp" appended.
// The confirmation shows 100% and the quality text is left as it was, while Settings stores the
// raw index "-1" and the untouched "abc".
TEST_F(SaveDialogTest, SavesBmpAfterTheConfirmationAndCloses) {
  const QImage picture = testPicture(61, 33);
  strSelFolder = dir_.path();
  QPointer<frmSave> dialog = open(picture);
  dialog->saveFilename()->setText(QStringLiteral("tree.old"));
  dialog->cboFileType()->setCurrentIndex(-1);  // nothing chosen writes BMP
  dialog->txtQuality()->setText(QStringLiteral("abc"));
  prompts.answer(PromptAnswer::Ok);
  dialog->cmdSaveImage_Click();

  const QString path = dir_.filePath("tree.old.bmp");
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane - Save File"));
  EXPECT_EQ(prompts.last().text, QStringLiteral("Save Image as: \r\n") + path + QStringLiteral("? (100%)"));
  EXPECT_EQ(prompts.last().buttons, PromptButtons::OkCancel);
  EXPECT_EQ(dialog.isNull() ? QString() : dialog->txtQuality()->text(), QStringLiteral("abc"));  // BMP reads no quality
  EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), picture);
  EXPECT_EQ(Settings.SaveFormat, QStringLiteral("-1"));
  EXPECT_EQ(Settings.SaveJpgQuality, QStringLiteral("abc"));
  EXPECT_TRUE(closed(dialog));
  EXPECT_FALSE(bitAppBusy);
}

// A fresh dialog is opened for each quality because a successful save closes it. The file size
// must rise with quality, starting from a floor of 0, and the decoding error must stay under each
// bound.
TEST_F(SaveDialogTest, SavesJpegAtEachQualityCloseToThePicture) {
  const QImage picture = testPicture(96, 64);
  const struct {
    const char* quality;
    double maxError;
  } cases[] = {{"1", 40.0}, {"50", 6.0}, {"100", 2.0}};
  double previousSize = 0;
  for (const auto& c : cases) {
    strSelFolder = dir_.path();
    QPointer<frmSave> dialog = open(picture);
    dialog->saveFilename()->setText(QStringLiteral("q") + QLatin1String(c.quality));
    chooseJpeg(dialog, QLatin1String(c.quality));
    prompts.clear();
    dialog->cmdSaveImage_Click();
    const QString path = dir_.filePath(QStringLiteral("q%1.jpg").arg(QLatin1String(c.quality)));
    ASSERT_EQ(prompts.count(), 1u) << c.quality;
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("Save Image as: \r\n") + path + QStringLiteral("? (") + QLatin1String(c.quality) + "%)");
    const QImage back(path);
    ASSERT_EQ(back.size(), picture.size()) << c.quality;
    EXPECT_LT(meanError(back, picture), c.maxError) << c.quality;
    EXPECT_GT(QFileInfo(path).size(), previousSize) << c.quality;
    previousSize = QFileInfo(path).size();
    EXPECT_TRUE(closed(dialog));
    EXPECT_EQ(Settings.SaveFormat, QStringLiteral("1"));
    EXPECT_EQ(Settings.SaveJpgQuality, QLatin1String(c.quality));
  }
}

// With the check off, the confirmation goes ahead without a scripted answer and is followed by the
// library warning, yet the file is still written. The typed 250 appears as 100 both in the
// question and in Settings.
TEST_F(SaveDialogTest, JpegHintComesFirstWhileTheLibraryCheckIsOff) {
  Settings.CheckJpgDll = QStringLiteral("0");
  strSelFolder = dir_.path();
  QPointer<frmSave> dialog = open(testPicture(16, 16));
  dialog->saveFilename()->setText(QStringLiteral("hint"));
  chooseJpeg(dialog, QStringLiteral("250"));
  dialog->cmdSaveImage_Click();
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Save Image as: \r\n") + dir_.filePath("hint.jpg") + "? (100%)");
  EXPECT_EQ(prompts.shown()[1].text,
            QStringLiteral("Directions for use: Program requires ijl11.dll to save JPG files."));
  EXPECT_EQ(prompts.shown()[1].title, QStringLiteral("Glimmerpane - Warning"));
  EXPECT_TRUE(QFileInfo::exists(dir_.filePath("hint.jpg")));
  EXPECT_EQ(Settings.SaveJpgQuality, QStringLiteral("100"));
}

// An empty name only warns. The quality "0" is corrected to "1" and stored even though the save
// question is then cancelled, and no file is written, hidden ones included.
TEST_F(SaveDialogTest, RefusalsWriteNothingAndKeepTheWindow) {
  strSelFolder = dir_.path();
  QPointer<frmSave> dialog = open(testPicture(16, 16));
  dialog->saveFilename()->clear();
  dialog->cmdSaveImage_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please enter a filename..."));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);

  dialog->saveFilename()->setText(QStringLiteral("kept"));
  chooseJpeg(dialog, QStringLiteral("0"));
  prompts.answer(PromptAnswer::Cancel);
  dialog->cmdSaveImage_Click();
  EXPECT_EQ(Settings.SaveJpgQuality, QStringLiteral("1"));  // stored before the question
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(closed(dialog));
}

// When the target exists, the confirmation is followed by an overwrite question, and its default
// Cancel leaves the old bytes in place.
TEST_F(SaveDialogTest, OverwriteIsAskedAndAReadOnlyFileStays) {
  strSelFolder = dir_.path();
  const QString path = dir_.filePath("old.bmp");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  QPointer<frmSave> dialog = open(testPicture(16, 16));
  dialog->saveFilename()->setText(QStringLiteral("old"));
  dialog->cboFileType()->setCurrentIndex(0);
  dialog->cmdSaveImage_Click();  // unscripted: Cancel is the overwrite question's default
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("WARNING:\r\n") + path + QStringLiteral(" already exists! Overwrite?"));
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane - Warning"));
  EXPECT_EQ(contentOf(path), QByteArray("old"));
  ASSERT_FALSE(closed(dialog));

  // Once the file is read-only, two Ok answers reach a third prompt reporting write protection.
  // The old content, the open window and strSelFilePath all stay as they were.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
  prompts.clear();
  prompts.answer(PromptAnswer::Ok).answer(PromptAnswer::Ok);
  strSelFilePath = QStringLiteral("unchanged");
  dialog->cmdSaveImage_Click();
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("File is write protected, cannot delete file!")));
  EXPECT_EQ(contentOf(path), QByteArray("old"));
  EXPECT_FALSE(closed(dialog));
  EXPECT_EQ(strSelFilePath, QStringLiteral("unchanged"));

  // With write permission back, the same two answers replace the file and close the dialog.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  prompts.clear();
  prompts.answer(PromptAnswer::Ok).answer(PromptAnswer::Ok);
  dialog->cmdSaveImage_Click();
  EXPECT_EQ(QImage(path).size(), QSize(16, 16));
  EXPECT_TRUE(closed(dialog));
}

// A failed write comes after the Ok to the confirmation, as a second prompt titled ERROR, and the
// window stays open.
TEST_F(SaveDialogTest, AFolderThatTakesNoFilesReportsAndKeepsTheWindow) {
  QPointer<frmSave> dialog = open(testPicture(16, 16));
  dialog->setFolder(QStringLiteral("/proc"));  // refuses new files even to the superuser
  dialog->saveFilename()->setText(QStringLiteral("nowhere"));
  prompts.answer(PromptAnswer::Ok);
  dialog->cmdSaveImage_Click();
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane - ERROR"));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/nowhere.bmp")));
  EXPECT_FALSE(closed(dialog));
}

// The preview writes the picture to a fixed temporary name in the program folder and shows it full
// screen. The single-shot timer runs while cmdPreview_Click is still showing it, checks that the
// window and the file both exist, and closes the window so the click can go on to the File Info
// prompt.
TEST_F(SaveDialogTest, PreviewShowsTheWrittenFileDescribesItAndRemovesIt) {
  QPointer<frmSave> dialog = open(testPicture(640, 480));
  chooseJpeg(dialog, QStringLiteral("90"));
  const QString previewPath = QDir(home_.path()).filePath(QStringLiteral("tmpGpYP8.tmp"));
  bool shownWhileWritten = false;
  QTimer::singleShot(0, [&] {
    QWidget* fullscreen = FormRegistry::instance().loaded(QStringLiteral("frmShowFS"));
    shownWhileWritten = fullscreen && fullscreen->isVisible() && QFileInfo::exists(previewPath);
    if (fullscreen) fullscreen->close();
  });
  dialog->cmdPreview_Click();
  EXPECT_TRUE(shownWhileWritten);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane - File Info"));
  // The info text holds 11 lines separated by CRLF, with blank lines between the entries. Width
  // and height share one pixels-per-centimetre scale: 640 gives 16.89 cm and 480 gives 12.66 cm.
  const QStringList lines = prompts.last().text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0], QStringLiteral("Type: \tJPG"));
  EXPECT_EQ(lines[2], QStringLiteral("Quality: \t90%"));
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Size: \t")) && lines[4].endsWith(QStringLiteral(" KB")));
  EXPECT_EQ(lines[6], QStringLiteral("Width: \t640 Pixel (16.89 cm) "));
  EXPECT_EQ(lines[8], QStringLiteral("Height: \t480 Pixel (12.66 cm) "));
  EXPECT_EQ(lines[10], QStringLiteral("Color: \t24-Bit"));
  for (int i : {1, 3, 5, 7, 9}) EXPECT_TRUE(lines[i].isEmpty());
  // After the info prompt the temporary file is gone, and the dialog stays open and active again.
  EXPECT_FALSE(QFileInfo::exists(previewPath));
  EXPECT_FALSE(closed(dialog));
  EXPECT_EQ(strActiveForm, QStringLiteral("frmSave"));
}

// If the program folder refuses the temporary file, the preview falls back to a glimmerpane folder
// under XDG_CACHE_HOME and deletes the file there as well. A BMP preview reports quality 100%.
TEST_F(SaveDialogTest, PreviewGoesToTheCacheWhenTheProgramFolderTakesNoFiles) {
  // A folder marked read-only, or where even the superuser cannot create files.
  if (::geteuid() == 0)
    qputenv("GLIMMERPANE_HOME", "/proc");
  else
    QFile::setPermissions(home_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QPointer<frmSave> dialog = open(testPicture(20, 10));
  dialog->cboFileType()->setCurrentIndex(0);
  const QString cachePath = QDir(cache_.path()).filePath(QStringLiteral("glimmerpane/tmpGpYP8.tmp"));
  bool written = false;
  QTimer::singleShot(0, [&] {
    written = QFileInfo::exists(cachePath);
    if (QWidget* fullscreen = FormRegistry::instance().loaded(QStringLiteral("frmShowFS"))) fullscreen->close();
  });
  dialog->cmdPreview_Click();
  EXPECT_TRUE(written);
  EXPECT_FALSE(QFileInfo::exists(cachePath));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("Type: \tBMP\r\n\r\nQuality: \t100%")));
}

// Item 0 of the folder list is the root, the current item carries the start folder in UserRole,
// and the last item is the subfolder. Activating it moves the dialog there and recounts 3
// pictures.
TEST_F(SaveDialogTest, FolderListWalksAndAnUnreadyDriveAsksToRetry) {
  QDir(dir_.path()).mkpath(QStringLiteral("sub"));
  for (const char* name : {"sub/a.jpg", "sub/b.jpg", "sub/c.bmp"})
    QFile(dir_.filePath(name)).open(QIODevice::WriteOnly);
  strSelFolder = dir_.path();
  QPointer<frmSave> dialog = open(testPicture(10, 10));
  QListWidget* folders = dialog->saveDir();
  EXPECT_EQ(folders->currentItem()->data(Qt::UserRole).toString(), dir_.path());
  EXPECT_EQ(folders->item(0)->text(), QStringLiteral("/"));
  QListWidgetItem* sub = folders->item(folders->count() - 1);
  ASSERT_EQ(sub->data(Qt::UserRole).toString(), dir_.filePath("sub"));
  emit folders->itemActivated(sub);
  EXPECT_EQ(dialog->folderPath(), dir_.filePath("sub"));
  EXPECT_EQ(dialog->lblFilesCount()->text(), QStringLiteral("3 Files Found"));
  EXPECT_EQ(folders->toolTip(), dir_.filePath("sub"));

  // A drive entry whose path is missing asks "Path not found." with Retry and Cancel. Retry asks
  // again, and Cancel leaves the dialog on the program folder.
  dialog->saveDrive()->addItem(dir_.filePath("gone"));
  dialog->saveDrive()->setCurrentIndex(dialog->saveDrive()->count() - 1);
  prompts.answer(PromptAnswer::Retry).answer(PromptAnswer::Cancel);
  dialog->SaveDrive_Change();
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Path not found."));
  EXPECT_EQ(prompts.last().buttons, PromptButtons::RetryCancel);
  EXPECT_EQ(dialog->folderPath(), home_.path());
}

}  // namespace
