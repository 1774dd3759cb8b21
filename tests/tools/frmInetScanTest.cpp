/*
 * Runs the web image scanner dialog against a local HTTP server, with scripted prompts and a fake
 * platform. Each test routes the page and pictures it needs, sets a URL and presses Scan, then
 * reads the list, status line, group title and any files written under a temporary folder. The
 * fixture copies the global settings before each test and restores them after, so a URL the scan
 * stores does not carry into later tests. Results are checked right after each click, so scans and
 * downloads must finish or be canceled before the click handler returns.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "LocalHttpServer.h"
#include "MisbehavingRoutes.h"
#include "RegExpFlags.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindows.h"
#include "pictures/ViewCommands.h"
#include "pictures/frmShowLarge.h"
#include "support/CloseWays.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"
#include "tools/frmInetScan.h"

namespace {

// Encodes a solid-colour picture of the given size as BMP bytes in memory. Equal sizes give equal
// bytes, so a saved file can be compared with a fresh call, as done for p4.bmp.
QByteArray bmpBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

class WebImageScanner : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Settings;
    // With no stored URL the form opens with its default address text, which the idle test checks.
    Settings.InetURL.clear();
  }
  void TearDown() override { Settings = saved; }
  // Serves the body at one fixed page path, after an optional delay in milliseconds, and returns
  // its full URL. Calling it again routes the same path anew, and the one-or-none test relies on
  // that for its second scan.
  QString page(const QByteArray& body, int delayMs = 0) {
    server.route(QStringLiteral("/site/page.html"), body, 200, delayMs);
    return server.url(QStringLiteral("/site/page.html"));
  }
  // Types the URL into the box and presses Scan, the same path a user takes.
  void scan(frmInetScan& scanner, const QString& url) {
    scanner.txtURL()->setText(url);
    scanner.cmdScan_Click();
  }
  // Keeps only the message text of each prompt shown so far, in the order shown.
  QStringList shownTexts() const {
    QStringList texts;
    for (const auto& shown : prompts.shown()) texts << shown.text;
    return texts;
  }
  // Ten pictures on a page; the listed order is the page's.
  QString tenPicturePage() {
    QByteArray body = "<html>";
    // Picture i is 4+i pixels wide, so every file differs; for example p4.bmp is 8 by 4.
    for (int i = 0; i < 10; ++i) {
      const QByteArray name = "p" + QByteArray::number(i) + ".bmp";
      body += "<img src=\"" + name + "\">";
      server.route(QStringLiteral("/site/") + QString::fromLatin1(name), bmpBytes(4 + i, 4));
    }
    return page(body + "</html>");
  }

  RegExpFlagsGuard flags;
  AppSettings saved;
  LocalHttpServer server;
  FakePlatform platform;
  ScriptedPrompts prompts;
  // Any downloaded subfolders are made under this folder, so they are removed along with it.
  QTemporaryDir root;
};

}  // namespace

TEST_F(WebImageScanner, LoadsIdleWithTheFlagsOn) {
  // Turning the flags off first shows that building the form is what switches all three back on.
  setRegExpFlags(false);
  frmInetScan scanner;
  EXPECT_TRUE(objRegExp().Global && objRegExp().IgnoreCase && objRegExp().Multiline);
  EXPECT_EQ(scanner.windowTitle(), QStringLiteral("Web Image"));
  EXPECT_EQ(scanner.txtURL()->text(), QStringLiteral("http://www."));
  EXPECT_FALSE(scanner.cmdScan()->isEnabled());
  EXPECT_FALSE(scanner.cmdClear()->isEnabled());
  EXPECT_FALSE(scanner.lstImages()->isEnabled());
  EXPECT_FALSE(scanner.cmdDownloadAll()->isEnabled());
  // Loading the form marks it active and the application busy; the closing test checks that both
  // are undone.
  EXPECT_EQ(strActiveForm, QStringLiteral("frmInetScan"));
  EXPECT_TRUE(bitAppBusy);
}

TEST_F(WebImageScanner, ScanListsThePicturesOfThePage) {
  // The six tags mix case, double, single and no quotes, and a line break inside a tag. Four are
  // kept: the repeated one.gif appears once, ../up.bmp and /abs.ico resolve against the server,
  // and x.png is not listed.
  Settings.InetURL = page(
      "<HTML><body>\n<IMG SRC=\"one.gif\"><img\n src='two.jpg' alt=x>\n<Img Src=one.gif><img src=\"../up.bmp\">"
      "<img src=\"/abs.ico\"><img src=\"x.png\"></body>");
  frmInetScan scanner;
  // A stored URL is loaded into the box, which enables Scan without any typing.
  EXPECT_TRUE(scanner.cmdScan()->isEnabled());
  scanner.cmdScan_Click();
  EXPECT_EQ(scanner.statusText(), QStringLiteral("Finished, 4 images found."));
  EXPECT_EQ(scanner.fraImages()->title(), QStringLiteral("Images - 4 images found"));
  QStringList urls;
  for (int i = 0; i < scanner.lstImages()->topLevelItemCount(); ++i)
    urls << scanner.lstImages()->topLevelItem(i)->text(1);
  const QString base = server.base();
  // Rows keep the page's order, and column 1 holds the absolute address.
  EXPECT_EQ(urls, (QStringList{base + "/site/one.gif", base + "/site/two.jpg", base + "/up.bmp", base + "/abs.ico"}));
  EXPECT_EQ(scanner.lstImages()->topLevelItem(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(scanner.cmdClose()->text(), QStringLiteral("&Close"));

  // With the third option chosen, each click flips the ticks, as the last row shows going from
  // unticked to ticked and back.
  scanner.optSelect(2)->setChecked(true);
  scanner.cmdSelectImg_Click();
  EXPECT_EQ(scanner.lstImages()->topLevelItem(3)->checkState(0), Qt::Checked);
  scanner.cmdSelectImg_Click();
  EXPECT_EQ(scanner.lstImages()->topLevelItem(3)->checkState(0), Qt::Unchecked);

  scanner.lstImages()->setCurrentItem(scanner.lstImages()->topLevelItem(1));
  scanner.lstImages_Click();
  // The tooltip names the file and the server root, not the page's folder.
  EXPECT_EQ(scanner.lstImages()->toolTip(), QStringLiteral("'two.jpg' on '") + base + QStringLiteral("/'"));
  EXPECT_EQ(scanner.txtImgURL()->text(), base + "/site/two.jpg");
}

TEST_F(WebImageScanner, OneOrNoPictureTexts) {
  frmInetScan scanner;
  scan(scanner, page("<p><img src=\"only.gif\"></p>"));
  EXPECT_EQ(scanner.statusText(), QStringLiteral("Finished, one image found."));
  EXPECT_EQ(scanner.fraImages()->title(), QStringLiteral("Images - one image found"));
  scan(scanner, page("<p>no pictures at all</p>"));
  EXPECT_EQ(scanner.statusText(), QStringLiteral("Finished, no image found."));
  EXPECT_EQ(scanner.fraImages()->title(), QStringLiteral("Images - no image found"));
}

TEST_F(WebImageScanner, RefusedAddressFailedRequestAndCancel) {
  frmInetScan scanner;
  // An address the form rejects is reported in a prompt before any request reaches the server.
  scan(scanner, QStringLiteral("http://host/"));
  EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Invalid url, please enter a correct url to scan.")});
  EXPECT_TRUE(server.requests().isEmpty());

  prompts.clear();
  scan(scanner, server.url(QStringLiteral("/missing.html")));
  EXPECT_EQ(scanner.statusText(),
            QStringLiteral("Error downloading source, please check the url or your internet connection."));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(Settings.InetURL, server.url(QStringLiteral("/missing.html"))) << "a failed scan is remembered too";

  // The page answers after 3000 ms and the close fires at 100 ms. So the close button acts as
  // cancel during the download, and the scan must keep processing events for the timer to run.
  const QString slow = page("<img src=\"late.gif\">", 3000);
  QTimer::singleShot(100, &scanner, [&scanner] { scanner.cmdClose_Click(); });
  scan(scanner, slow);
  EXPECT_EQ(scanner.statusText(), QStringLiteral("Canceled downloading source."));
  EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Downloading source canceled...")});
  EXPECT_EQ(scanner.lstImages()->topLevelItemCount(), 0);
  EXPECT_EQ(scanner.cmdClose()->text(), QStringLiteral("&Close"));
  EXPECT_TRUE(scanner.cmdClose()->isEnabled());
}

TEST_F(WebImageScanner, DownloadsTheTickedRowsIntoANewSubfolder) {
  frmInetScan scanner;
  scan(scanner, tenPicturePage());
  ASSERT_EQ(scanner.lstImages()->topLevelItemCount(), 10);
  // Rows 1, 4 and 7 are ticked, so only p1, p4 and p7 should land in the subfolder.
  for (int i : {1, 4, 7}) scanner.lstImages()->topLevelItem(i)->setCheckState(0, Qt::Checked);
  prompts.answerFolder(root.path());
  scanner.cmdTargetRoot_Click();
  scanner.txtSubfolder()->setText(QStringLiteral("holiday"));
  ASSERT_TRUE(scanner.cmdDownloadAll()->isEnabled());
  scanner.cmdDownloadAll_Click();
  EXPECT_EQ(scanner.statusText(), QStringLiteral("Successfully downloaded 3 images of 10"));
  const QDir folder(root.filePath(QStringLiteral("holiday")));
  EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), (QStringList{"p1.bmp", "p4.bmp", "p7.bmp"}));
  QFile written(folder.filePath(QStringLiteral("p4.bmp")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), bmpBytes(8, 4));

  prompts.clear();
  // Downloading again into the subfolder that now exists is refused with a prompt.
  scanner.cmdDownloadAll_Click();
  EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Subfolder already exists, please enter an new subfolder.")});
  // A blank name, a name that climbs to the parent and a name holding a backslash each draw one
  // prompt and create nothing.
  for (const char* name : {"   ", "../x", "a\\b"}) {
    prompts.clear();
    scanner.txtSubfolder()->setText(QString::fromUtf8(name));
    scanner.cmdDownloadAll_Click();
    EXPECT_EQ(prompts.count(), 1u) << name;
  }
  EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"holiday"});
  EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("x"))));
}

TEST_F(WebImageScanner, PicturesThatDoNotArriveWholeAreNotCounted) {
  // misbehavingRoutes adds the /bad/ routes used below; the two good pictures are routed on their
  // own.
  misbehavingRoutes(server);
  server.route(QStringLiteral("/site/good1.bmp"), bmpBytes(5, 5));
  server.route(QStringLiteral("/site/good2.bmp"), bmpBytes(6, 6));
  frmInetScan scanner;
  // The no-progress timeout and the one-megabyte cap limit how long, and how much, a single
  // transfer may run.
  scanner.inet().setNoProgressTimeoutMs(4000);
  scanner.inet().setMaxBytes(1024 * 1024);
  scan(scanner, page("<img src=good1.bmp><img src=/bad/short.gif><img src=good2.bmp>"
                     "<img src=/bad/cutchunks.gif><img src=/bad/endless.gif>"));
  ASSERT_EQ(scanner.lstImages()->topLevelItemCount(), 5);
  scanner.optSelect(0)->setChecked(true);
  scanner.cmdSelectImg_Click();
  prompts.answerFolder(root.path());
  scanner.cmdTargetRoot_Click();
  scanner.txtSubfolder()->setText(QStringLiteral("got"));
  scanner.cmdDownloadAll_Click();
  EXPECT_EQ(scanner.statusText(), QStringLiteral("Successfully downloaded 2 images of 5"));
  const QDir folder(root.filePath(QStringLiteral("got")));
  // Hidden entries are listed too, so a partial file left by a failed transfer would show up here.
  EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{"good1.bmp", "good2.bmp"}));

  // An endless page is cut off at the bound and read as no page.
  scan(scanner, server.url(QStringLiteral("/bad/endless.gif")));
  // Read as a page, that route hits the same cap and gives the ordinary download error with an
  // empty list.
  EXPECT_EQ(scanner.statusText(),
            QStringLiteral("Error downloading source, please check the url or your internet connection."));
  EXPECT_EQ(scanner.lstImages()->topLevelItemCount(), 0);
}

TEST_F(WebImageScanner, HostileNamesWriteNothingOutsideTheSubfolder) {
  QTemporaryDir outer;
  // One name carries percent-encoded slashes and the other carries backslashes; both are served
  // under /site/.
  server.route(QStringLiteral("/site/..%2F..%2Fevil.gif"), QByteArray("GIF89a"));
  server.route(QStringLiteral("/site/..\\..\\evil2.gif"), QByteArray("GIF89a"));
  frmInetScan scanner;
  scan(scanner, page("<img src=\"..%2F..%2Fevil.gif\"><img src=\"..\\..\\evil2.gif\">"));
  ASSERT_EQ(scanner.lstImages()->topLevelItemCount(), 2);
  scanner.optSelect(0)->setChecked(true);
  scanner.cmdSelectImg_Click();
  prompts.answerFolder(root.path());
  scanner.cmdTargetRoot_Click();
  scanner.txtSubfolder()->setText(QStringLiteral("new"));
  scanner.cmdDownloadAll_Click();
  EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"new"});
  const QStringList inside = QDir(root.filePath(QStringLiteral("new"))).entryList(QDir::Files);
  // The test allows at most one saved file and no saved name with a backslash, and the status
  // count must match what was written.
  EXPECT_LE(inside.size(), 1);
  for (const QString& name : inside) EXPECT_FALSE(name.contains(QLatin1Char('\\'))) << name.toStdString();
  EXPECT_EQ(scanner.statusText(), QStringLiteral("Successfully downloaded ") + QString::number(inside.size()) +
                                      QStringLiteral(" images of 2"));
}

TEST_F(WebImageScanner, PreviewAndApplyImage) {
  // The registry is emptied and the picture and view forms are registered, so the large viewer can
  // be fetched by name.
  FormRegistry::instance().clear();
  registerPictureForms();
  registerViewForms();
  LargeBox = {6615, 6615};
  Settings.LargeAuto = QStringLiteral("1");
  strShowForm = QStringLiteral("frmShowLarge");
  auto* large = qobject_cast<frmShowLarge*>(FormRegistry::instance().form(QStringLiteral("frmShowLarge")));
  ASSERT_NE(large, nullptr);

  server.route(QStringLiteral("/site/pic.bmp"), bmpBytes(40, 30));
  // Made on the heap and deleted explicitly, before the large viewer is unloaded.
  auto* scanner = new frmInetScan;
  scan(*scanner, page("<img src=\"pic.bmp\">"));
  scanner->lstImages()->setCurrentItem(scanner->lstImages()->topLevelItem(0));
  scanner->lstImages_Click();
  scanner->cmdPreview_Click();
  EXPECT_EQ(scanner->statusText(), QStringLiteral("Successfully downloaded image from server."));
  EXPECT_TRUE(scanner->imgPreview()->hasPicture());
  EXPECT_TRUE(scanner->cmdApply()->isEnabled());
  // Once a preview is shown, no file may remain at the preview path.
  EXPECT_FALSE(QFile::exists(frmInetScan::previewFilePath())) << "a shown preview leaves no file";
  // open shows the dialog, so that closing it through Apply can be observed.
  scanner->open();
  scanner->cmdApply_Click();
  // Applying hands the picture to the large viewer, whose file label then reads as a web image
  // rather than a path.
  EXPECT_EQ(large->lblFilePathName()->text(), QStringLiteral("File: Web Image"));
  EXPECT_FALSE(scanner->isVisible()) << "Apply Image closes the window";
  EXPECT_EQ(scanner->result(), QDialog::Accepted);
  delete scanner;
  FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
  FormRegistry::instance().clear();
}

TEST_F(WebImageScanner, SubfolderBoxDropsKeysFileNamesCannotHold) {
  frmInetScan scanner;
  QLineEdit* box = scanner.txtSubfolder();
  // Qt drops key events sent to a disabled widget, so the box is enabled first.
  box->setEnabled(true);
  for (const char* key : {"a", "/", "\\", ":", "*", "?", "\"", "<", ">", "|", "b"}) {
    // Each press carries its character only as text, with key code 0.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(key));
    QCoreApplication::sendEvent(box, &press);
  }
  // Only a and b survive; each of the nine file-name characters in between is dropped.
  EXPECT_EQ(box->text(), QStringLiteral("ab"));
  EXPECT_EQ(box->maxLength(), 30);
}

TEST_F(WebImageScanner, EveryWayOfClosingEndsTheOpenWindow) {
  // The helper takes the close-button accessor and checks to run after each way of closing: the
  // main form is active again and the busy flag is cleared.
  expectEachWayEndsTheDialog(&frmInetScan::cmdClose, [] {
    EXPECT_EQ(strActiveForm, QStringLiteral("MDIFormMain"));
    EXPECT_FALSE(bitAppBusy) << "the status is back to ready";
  });
}
