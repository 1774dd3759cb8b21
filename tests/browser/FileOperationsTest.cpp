/*
 * Tests the browser's file operations: trashing or permanently deleting the selection, armed move
 * and copy that run when a tree folder is clicked, HTML image tags, the file information text, and
 * fetching picture addresses into a fixed download file. Each test writes files into the fixture's
 * folder, opens the browser with browser(), sets the selection and queues prompt answers, then
 * calls one operation. Queued answers are used in order, one per prompt. Afterwards the test
 * checks the prompts shown, the files on disk and the list's state. The global download limits are
 * saved and restored around each test, so lowered limits do not carry over.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QStandardPaths>

#include "../tools/LocalHttpServer.h"
#include "BrowserFixture.h"
#include "browser/FileOperations.h"
#include "browser/FolderTree.h"
#include "browser/PictureDownload.h"
#include "core/FileChecks.h"
#include "support/FakePlatform.h"

namespace {

class FileOperationsTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    // Copies the limits before any test lowers noProgressMs or maxBytes, so TearDown can write
    // them back.
    limits = pictureDownloadLimits();
  }
  void TearDown() override {
    pictureDownloadLimits() = limits;
    BrowserTest::TearDown();
  }

  // Selects exactly these entries without running the list's click.
  void select(const QStringList& names) {
    // The flag is cleared again after the loop, so later click() calls in the same test still run
    // the list's click handling.
    bitSkipListClick = true;
    list()->setAllSelected(false);
    for (const QString& name : names) list()->setSelected(indexOf(name), true);
    bitSkipListClick = false;
  }

  // Gathers the text of every prompt shown, in order, so a whole sequence is checked with one
  // comparison. An empty list means no prompt appeared.
  QStringList texts() const {
    QStringList all;
    for (const auto& shown : prompts.shown()) all << shown.text;
    return all;
  }

  // Expected location of a trashed file: the same name under Trash/files in the generic data
  // location.
  QString trashed(const QString& name) const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files/") +
           name;
  }

  // Chooses a folder in the tree the way a click does.
  void clickTree(const QString& folder) {
    // The folder is set before the handler runs, so subDirTreeClick acts on the new folder.
    browser()->DirTree()->setSelectedFolder(folder);
    browser()->subDirTreeClick();
  }

  QString downloadFile(const QString& ext) const {
    // Fixed target of every download: glimPaTmp/glimPaTmpFile under the pictures location plus the
    // extension. For example, ".bmp" gives .../glimPaTmp/glimPaTmpFile.bmp.
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
           QStringLiteral("/glimPaTmp/glimPaTmpFile") + ext;
  }

  // Makes a valid JPEG with the fixture's writer and returns its bytes. The file is removed, so it
  // does not appear in the listed folder.
  QByteArray jpegBytes() {
    writeJpeg(QStringLiteral("served.jpg"));
    QFile file(path(QStringLiteral("served.jpg")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(path(QStringLiteral("served.jpg")));
    return bytes;
  }

  // The download limits as they were before the test, restored in TearDown.
  PictureDownloadLimits limits;
};

}  // namespace

// Trashing two of three files: one confirmation that counts the selection, both files found in the
// trash, and a refreshed list holding only b.jpg.
TEST_F(FileOperationsTest, DeleteSendsTheSelectedFilesToTheTrashAndRefreshes) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("b.jpg"));
  writeJpeg(QStringLiteral("c.jpg"));
  browser();
  select({QStringLiteral("a.jpg"), QStringLiteral("c.jpg")});
  prompts.answer(PromptAnswer::Ok);
  subDeleteSelectedFiles(true);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Delete selected 2 files to recyle bin?"));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Question);
  EXPECT_EQ(prompts.last().title, promptTitle(TitleSuffix::Warning));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("a.jpg"))));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("c.jpg"))));
  EXPECT_TRUE(QFile::exists(trashed(QStringLiteral("a.jpg"))));
  EXPECT_TRUE(QFile::exists(trashed(QStringLiteral("c.jpg"))));
  EXPECT_EQ(list()->listCount(), 1);
}

// With nothing selected, the only prompt asks for a selection. A cancelled permanent delete then
// keeps both the file and the selection.
TEST_F(FileOperationsTest, DeleteAsksNothingWithoutASelectionAndCancelChangesNothing) {
  writeJpeg(QStringLiteral("a.jpg"));
  browser();
  subDeleteSelectedFiles(true);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("No file found, please select a file."));

  prompts.clear();
  select({QStringLiteral("a.jpg")});
  prompts.answer(PromptAnswer::Cancel);
  subDeleteSelectedFiles(false);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Delete the selected file?\n\nWARNING: You can not undo this action!"));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("a.jpg"))));
  EXPECT_EQ(list()->selectedCount(), 1);  // no refresh
}

// perm-b.jpg is read-only, so the permanent delete removes perm-a.jpg and stops there. Prompts
// follow in order: confirm, write-protected, then the critical cancel message. perm-c.jpg is never
// reached, and perm-a.jpg is gone for good rather than trashed.
TEST_F(FileOperationsTest, PermanentDeleteStopsAtAReadOnlyFileAndRefreshes) {
  for (const char* name : {"perm-a.jpg", "perm-b.jpg", "perm-c.jpg"}) writeJpeg(QString::fromLatin1(name));
  subSetFileAttributes(path(QStringLiteral("perm-b.jpg")), kAttrReadOnly);
  browser();
  select({QStringLiteral("perm-a.jpg"), QStringLiteral("perm-b.jpg"), QStringLiteral("perm-c.jpg")});
  prompts.answer(PromptAnswer::Ok);
  subDeleteSelectedFiles(false);
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_EQ(prompts.shown()[0].text,
            QStringLiteral("Delete all 3 selected files?\n\nWARNING: You can not undo this action!"));
  EXPECT_TRUE(prompts.shown()[1].text.startsWith(QStringLiteral("File is write protected, cannot delete file!\n[")));
  EXPECT_TRUE(prompts.shown()[2].text.startsWith(QStringLiteral("Error deleting file, canceling process!\nFile: ")));
  EXPECT_EQ(prompts.shown()[2].icon, PromptIcon::Critical);
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("perm-a.jpg"))));
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("perm-b.jpg"))));
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("perm-c.jpg"))));
  EXPECT_FALSE(QFile::exists(trashed(QStringLiteral("perm-a.jpg"))));
  // The list is refreshed even though the run stopped: two entries remain and none is selected.
  EXPECT_EQ(list()->listCount(), 2);
  EXPECT_EQ(list()->selectedCount(), 0);
}

// Moving three files when target already holds b.jpg. Answers: Ok to the move, then No to the
// overwrite question.
TEST_F(FileOperationsTest, ArmedMoveMovesTheSelectionIntoTheClickedFolder) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) writeJpeg(QString::fromLatin1(name));
  QDir(dir.path()).mkdir(QStringLiteral("target"));
  writeBytes(QStringLiteral("target/b.jpg"), "already here");
  browser();
  click(QStringLiteral("a.jpg"));
  select({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
  bitMoveMode = true;
  // The second answer, No, declines overwriting target/b.jpg. So b.jpg stays in the source and the
  // target copy keeps its old bytes.
  prompts.answer(PromptAnswer::Ok).answer(PromptAnswer::No);
  clickTree(path(QStringLiteral("target")));
  EXPECT_FALSE(bitMoveMode);
  ASSERT_EQ(prompts.count(), 2u);
  // The source is shown with a trailing slash and the target without one, each passed through
  // fctShortenText with a limit of 50.
  EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Do you want to move the selected 3 file(s)?\n\n[Source:  ") +
                                         fctShortenText(dir.path() + QLatin1Char('/'), 50) +
                                         QStringLiteral("]\n[Target:  ") +
                                         fctShortenText(path(QStringLiteral("target")), 50) + QLatin1Char(']'));
  EXPECT_TRUE(prompts.shown()[1].text.endsWith(QStringLiteral(" already exists! Overwrite?")));
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("target/a.jpg"))));
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("target/c.jpg"))));
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("b.jpg"))));
  QFile kept(path(QStringLiteral("target/b.jpg")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("already here"));
  // The lists stay in the source folder, now without the moved files.
  EXPECT_EQ(list()->path(), dir.path());
  EXPECT_EQ(list()->listCount(), 1);
}

// An armed copy aimed at the listed folder does nothing and stays armed. Aimed at another folder
// and cancelled, it disarms and copies nothing. A move aimed at a link back to the source is
// refused.
TEST_F(FileOperationsTest, ArmedCopyCancelledOrOntoTheSameFolder) {
  writeJpeg(QStringLiteral("a.jpg"));
  QDir(dir.path()).mkdir(QStringLiteral("target"));
  browser();
  click(QStringLiteral("a.jpg"));

  // A click on the folder the list shows keeps the copy armed.
  bitCopyMode = true;
  clickTree(dir.path());
  EXPECT_TRUE(bitCopyMode);
  EXPECT_EQ(prompts.count(), 0u);

  // This Cancel answers the copy confirmation, so a.jpg is not copied.
  prompts.answer(PromptAnswer::Cancel);
  clickTree(path(QStringLiteral("target")));
  EXPECT_FALSE(bitCopyMode);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("Do you want to copy the selected 1 file(s)?")));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("target/a.jpg"))));
  EXPECT_EQ(list()->selectedCount(), 1);  // a copy does not refresh

  // The same folder under another spelling.
  prompts.clear();
  // The link makes target/back a differently spelled path to the same folder. The refusal shows
  // the paths are compared by the folder they reach, not by their text.
  ASSERT_TRUE(QFile::link(dir.path(), path(QStringLiteral("target/back"))));
  bitMoveMode = true;
  clickTree(path(QStringLiteral("target/back")));
  EXPECT_FALSE(bitMoveMode);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Cannot move file(s), source and target folder are the same!"));
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("a.jpg"))));
}

// An armed move with no selection only asks for one. The list still shows the source folder.
TEST_F(FileOperationsTest, ArmedMoveWithNothingSelectedRefreshesTheSource) {
  writeJpeg(QStringLiteral("a.jpg"));
  QDir(dir.path()).mkdir(QStringLiteral("target"));
  browser();
  bitMoveMode = true;
  clickTree(path(QStringLiteral("target")));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please select at least one file you want to move!"));
  EXPECT_EQ(list()->path(), dir.path());
}

// The file name holds &, ", < and >, and both SRC and ALT must carry their HTML escapes. WIDTH and
// HEIGHT come from the picture's 40 by 30 pixels.
TEST_F(FileOperationsTest, HtmlTagEscapesItsValuesAndMeasuresThePicture) {
  writeJpeg(QStringLiteral("a&b\"<x>.jpg"), 40, 30);
  const QString file = path(QStringLiteral("a&b\"<x>.jpg"));
  EXPECT_EQ(fctImgTag(file), QStringLiteral("<IMG SRC=\"") + dir.path().toHtmlEscaped() +
                                 QStringLiteral("/a&amp;b&quot;&lt;x&gt;.jpg\" WIDTH=\"40\" HEIGHT=\"30\" BORDER=\"0\" "
                                                "ALT=\"a&amp;b&quot;&lt;x&gt;.jpg\">"));
  // For a file that does not exist, the tag has no WIDTH or HEIGHT, only SRC, BORDER and ALT.
  EXPECT_EQ(fctImgTag(QStringLiteral("/gone/pic.jpg")),
            QStringLiteral("<IMG SRC=\"/gone/pic.jpg\" BORDER=\"0\" ALT=\"pic.jpg\">"));

  subCopyImgTagToClipboard(QStringLiteral("/gone/pic.jpg"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("<IMG SRC=\"/gone/pic.jpg\" BORDER=\"0\" ALT=\"pic.jpg\">"));
  ASSERT_EQ(prompts.count(), 1u);
  // The prompt repeats the tag between two pairs of single quotes.
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("Set to clipboard:\n''<IMG SRC=\"/gone/pic.jpg\" BORDER=\"0\" ALT=\"pic.jpg\">''"));
  prompts.clear();
  // An empty path shows no prompt.
  subCopyImgTagToClipboard(QString());
  EXPECT_EQ(prompts.count(), 0u);
}

// Every result has exactly nineteen lines, whether the file is a readable BMP, an encrypted JPEG
// or an unknown type. Absent values read "<not available>".
TEST_F(FileOperationsTest, FileInformationListsItsNineteenLines) {
  QImage bmp(640, 480, QImage::Format_RGB888);
  bmp.fill(Qt::blue);
  ASSERT_TRUE(bmp.save(path(QStringLiteral("wide.bmp")), "BMP"));
  writeJpeg(QStringLiteral("photo.jpg0"));
  writeBytes(QStringLiteral("notes.txt"), QByteArray(1234567, 'x'));

  const QStringList bmpLines =
      fctFileInfoText(path(QStringLiteral("wide.bmp")), QStringLiteral("wide.bmp"), dir.path() + QLatin1Char('/'))
          .split(QLatin1Char('\n'));
  ASSERT_EQ(bmpLines.size(), 19);
  EXPECT_TRUE(bmpLines[0].startsWith(QStringLiteral("Type: \t\tBMP - Windows Bitmap (")));
  EXPECT_EQ(bmpLines[5], QStringLiteral("Name: \t\twide.bmp"));
  EXPECT_EQ(bmpLines[6], QStringLiteral("Ending: \t\t.BMP"));
  EXPECT_EQ(bmpLines[16], QStringLiteral("Width: \t\t640 Pixel (16.89 cm)"));
  EXPECT_EQ(bmpLines[17], QStringLiteral("Height: \t\t480 Pixel (12.66 cm)"));
  EXPECT_EQ(bmpLines[18], QStringLiteral("Color: \t\t24-Bit"));
  // Only the label is checked, since the time depends on when the file was written.
  EXPECT_TRUE(bmpLines[11].startsWith(QStringLiteral("Last Edited: \t")));

  const QStringList encrypted =
      fctFileInfoText(path(QStringLiteral("photo.jpg0")), QStringLiteral("photo.jpg0"), dir.path())
          .split(QLatin1Char('\n'));
  ASSERT_EQ(encrypted.size(), 19);
  // The trailing 0 in "photo.jpg0" makes the file count as an encrypted .jpg, so size and color
  // are not read.
  EXPECT_TRUE(encrypted[0].startsWith(QStringLiteral("Type: \t\tEncrypted .jpg File (")));
  EXPECT_EQ(encrypted[18], QStringLiteral("Color: \t\t<not available>"));
  EXPECT_EQ(encrypted[16], QStringLiteral("Width: \t\t<not available>"));

  const QStringList text = fctFileInfoText(path(QStringLiteral("notes.txt")), QStringLiteral("notes.txt"), dir.path())
                               .split(QLatin1Char('\n'));
  ASSERT_EQ(text.size(), 19);
  EXPECT_TRUE(text[0].startsWith(QStringLiteral("Type: \t\tUNKNOWN (")));
  // 1234567 bytes divided by 1024 is 1205.6318..., shown with three decimals as 1205.632 KB.
  EXPECT_EQ(text[8], QStringLiteral("Size: \t\t1205.632 KB"));
  EXPECT_EQ(text[14], QStringLiteral("Application: \t<not available>"));
}

// A web address is downloaded into the fixed file and shown. The small view switches to the large
// one, the list moves to the download folder, and the busy flag ends cleared.
TEST_F(FileOperationsTest, APictureAddressIsDownloadedAndShownInTheLargeView) {
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  LocalHttpServer server;
  // The address ends in ".JPG", but the file saved and selected ends in lowercase ".jpg".
  server.route(QStringLiteral("/pics/Cat.JPG"), jpegBytes());
  browser();
  strShowForm = QStringLiteral("frmShowSmall");
  QString address = server.url(QStringLiteral("/pics/Cat.JPG"));
  bool show = false;
  subOpenParameterFile(address, show);
  EXPECT_EQ(texts(), QStringList());
  const QString file = downloadFile(QStringLiteral(".jpg"));
  EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
  EXPECT_EQ(strShowForm, QStringLiteral("frmShowLarge"));
  EXPECT_EQ(list()->path(), QFileInfo(file).absolutePath());
  EXPECT_EQ(strSelFileName, QStringLiteral("glimPaTmpFile.jpg"));
  ASSERT_FALSE(shown().isEmpty());
  EXPECT_TRUE(shown().last().endsWith(QStringLiteral("glimPaTmpFile.jpg"))) << shown().last().toStdString();
  EXPECT_FALSE(bitAppBusy);
}

// Each failing address shows the same download error, leaves the busy flag cleared and leaves no
// download file. Earlier downloads are deleted first, so the final checks cannot pass because of
// old files.
TEST_F(FileOperationsTest, FailedAddressesDownloadNothingAndSayWhy) {
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  LocalHttpServer server;
  server.route(QStringLiteral("/page.html"), QByteArray("<html></html>"));
  server.route(QStringLiteral("/slow.jpg"), jpegBytes(), 200, 5000);
  server.route(QStringLiteral("/text.gif"), QByteArray("this is no picture"));
  server.route(QStringLiteral("/big.jpg"), jpegBytes());
  // The limits are lowered so the slow and big routes fail on them.
  pictureDownloadLimits().noProgressMs = 300;
  pictureDownloadLimits().maxBytes = 100;
  QFile::remove(downloadFile(QStringLiteral(".jpg")));
  QFile::remove(downloadFile(QStringLiteral(".gif")));
  browser();

  QString page = server.url(QStringLiteral("/page.html"));
  bool show = true;
  subOpenParameterFile(page, show);
  EXPECT_EQ(
      texts(),
      QStringList{QStringLiteral("Please select a picture file (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico *.cur).")});
  // An address that does not end in a picture type is refused before any request is sent.
  EXPECT_TRUE(server.requests().isEmpty());

  // "/missing.jpg" has no route. The others fail on delay, on content that is not a picture, and
  // on size.
  for (const char* route : {"/missing.jpg", "/slow.jpg", "/text.gif", "/big.jpg"}) {
    SCOPED_TRACE(route);
    prompts.clear();
    QString address = server.url(QString::fromLatin1(route));
    subOpenParameterFile(address, show);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_TRUE(prompts.last().text.startsWith(
        QStringLiteral("Error: Could not download image, please try again!\n\n[File: ")));
    EXPECT_FALSE(bitAppBusy);
  }
  EXPECT_FALSE(QFile::exists(downloadFile(QStringLiteral(".jpg"))));
  EXPECT_FALSE(QFile::exists(downloadFile(QStringLiteral(".gif"))));
}

// A truncated answer and an endless one must both fail without touching a file already at the
// target. The limits are high enough that neither failure comes from a short timeout.
TEST_F(FileOperationsTest, AnAddressWhoseAnswerIsCutOffOrEndlessKeepsTheEarlierDownload) {
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  LocalHttpServer server;
  const QByteArray jpeg = jpegBytes();
  LocalHttpServer::Route cut;
  cut.raw =
      "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(jpeg.size()) + "\r\n\r\n" + jpeg.left(jpeg.size() / 2);
  server.route(QStringLiteral("/cut.jpg"), cut);
  LocalHttpServer::Route endless;
  endless.endless = true;
  endless.body = jpeg.left(64);
  server.route(QStringLiteral("/endless.jpg"), endless);
  pictureDownloadLimits().noProgressMs = 4000;
  pictureDownloadLimits().maxBytes = 1024 * 1024;
  const QString file = downloadFile(QStringLiteral(".jpg"));
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile earlier(file);
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("earlier");
  earlier.close();
  for (const char* route : {"/cut.jpg", "/endless.jpg"}) {
    SCOPED_TRACE(route);
    // Called directly with an empty third argument. A false result must leave "earlier" unchanged.
    EXPECT_FALSE(fctFetchPictureAddress(server.url(QString::fromLatin1(route)), file, {}));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    earlier.close();
    // Hidden files are listed too, so a dot-named partial download would also be caught.
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(file).fileName()})
        << "no temporary file is left beside it";
  }
  // The fetch stops reading the endless answer before the server reaches its own cap.
  EXPECT_LT(server.endlessBytesSent(), LocalHttpServer::kEndlessCap);
}

TEST_F(FileOperationsTest, AFileAddressIsFetchedIntoTheDownloadFolder) {
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  QTemporaryDir elsewhere;
  const QString source = elsewhere.filePath(QStringLiteral("x.bmp"));
  QImage bmp(8, 8, QImage::Format_RGB32);
  bmp.fill(Qt::green);
  ASSERT_TRUE(bmp.save(source, "BMP"));
  browser();
  QString address = QStringLiteral("file://") + source;
  bool show = false;
  subOpenParameterFile(address, show);
  EXPECT_EQ(texts(), QStringList());
  EXPECT_TRUE(QFile::exists(downloadFile(QStringLiteral(".bmp"))));
  EXPECT_EQ(strSelFileName, QStringLiteral("glimPaTmpFile.bmp"));
  EXPECT_TRUE(QFile::exists(source));
}

// Holding Shift makes the tool panel delete permanently. Without it, the file goes to the trash,
// as the two prompt texts show.
TEST_F(FileOperationsTest, ToolPanelDeleteWithShiftRemovesForGood) {
  FakePlatform fake;
  writeJpeg(QStringLiteral("shift-a.jpg"));
  writeJpeg(QStringLiteral("shift-b.jpg"));
  browser();
  fake.keys.shift = true;
  select({QStringLiteral("shift-a.jpg")});
  prompts.answer(PromptAnswer::Ok);
  subDeleteSelectedFilesFromToolPanel();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Delete the selected file?\n\nWARNING: You can not undo this action!"));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("shift-a.jpg"))));
  EXPECT_FALSE(QFile::exists(trashed(QStringLiteral("shift-a.jpg"))));

  fake.keys.shift = false;
  select({QStringLiteral("shift-b.jpg")});
  prompts.answer(PromptAnswer::Ok);
  subDeleteSelectedFilesFromToolPanel();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Delete selected file to recyle bin?"));
  EXPECT_TRUE(QFile::exists(trashed(QStringLiteral("shift-b.jpg"))));
}

// "default" opens the selected picture through the desktop entry associated with it. "nothing"
// starts nothing, and a file that is not a picture is refused with a prompt.
TEST_F(FileOperationsTest, OpenWithStartsTheProgramWithThePathOrRefusesNonPictures) {
  FakePlatform fake;
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("b.jpg0"));
  browser();
  click(QStringLiteral("a.jpg"));
  // The desktop's handler is started through its entry, with the picture.
  const QString viewer = path(QStringLiteral("viewer.desktop"));
  {
    QFile entry(viewer);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // A minimal desktop entry whose Exec line takes a single file through %f.
    entry.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\n");
  }
  fake.associations.entries.insert(path(QStringLiteral("a.jpg")), viewer);
  subOpenSelectedFileWith(QStringLiteral("default"));
  ASSERT_EQ(fake.opener.launches.size(), 1u);
  EXPECT_EQ(fake.opener.launches[0].entryFile, viewer);
  EXPECT_EQ(fake.opener.launches[0].items, QList<QUrl>{QUrl::fromLocalFile(path(QStringLiteral("a.jpg")))});
  // The handler starts through the entry and its URL list, not through the plain process launcher.
  EXPECT_TRUE(fake.launcher.starts.empty());

  subOpenSelectedFileWith(QStringLiteral("nothing"));
  EXPECT_EQ(fake.opener.launches.size(), 1u);

  click(QStringLiteral("b.jpg0"));
  prompts.clear();
  subOpenSelectedFileWith(QStringLiteral("default"));
  EXPECT_EQ(fake.opener.launches.size(), 1u);
  EXPECT_EQ(
      texts(),
      QStringList{QStringLiteral("Please select a picture file (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico *.cur).")});
}
