/*
 * Tests the update dialog against a local HTTP server that answers update.php. The fixture points
 * the update-server setting at that server, sets the web site, and restores all settings
 * afterwards. Tests route version blocks, error pages, delays, and endless or cut-off bodies. They
 * then press the action button and read the status line, labels, captions, prompts and the
 * addresses the fake platform was asked to open. The one action button checks first and offers a
 * download once a newer version is found; downloading opens the browser and never fetches the
 * release.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "LocalHttpServer.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "support/CloseWays.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"
#include "tools/frmUpdate.h"

namespace {

QByteArray block(const char* kind, const char* version, const char* build, const char* path) {
  // The kind names the outer element. A newline after its opening tag and a CRLF before path mean
  // the reader must cope with line breaks.
  return QStringLiteral("<%1>\n<version>%2</version><build>%3</build>\r\n<path>%4</path></%1>")
      .arg(QString::fromUtf8(kind), QString::fromUtf8(version), QString::fromUtf8(build), QString::fromUtf8(path))
      .toUtf8();
}

class UpdateWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Settings;
    Settings.UpdateServer = server.base();
    Settings.WebSite = QStringLiteral("https://site.example/");
  }
  void TearDown() override { Settings = saved; }
  void answer(const QByteArray& body, int status = 200, int delayMs = 0) {
    server.route(QStringLiteral("/update.php"), body, status, delayMs);
  }

  AppSettings saved;
  LocalHttpServer server;
  FakePlatform platform;
  ScriptedPrompts prompts;
};

}  // namespace

TEST_F(UpdateWizard, OffersTheNewerBetaAndOpensItsPageInTheBrowser) {
  // The answer starts with junk text. Beta 2.1.0 beats full 2.0.2 and is offered, because the beta
  // box starts ticked.
  answer("xx" + block("full", "2.0.2", "f-050401", server.url("/full.zip").toUtf8().constData()) +
         block("beta", "2.1.0", "b-050501", server.url("/beta.zip").toUtf8().constData()));
  frmUpdate dialog;
  // The program's own version and build appear here, and the query string reports the same values.
  EXPECT_EQ(dialog.lblCurrentV()->text(), QStringLiteral("2.0.1 (Build f-050315)"));
  EXPECT_TRUE(dialog.chkBetaVersion()->isChecked());
  dialog.cmdAction_Click();
  EXPECT_EQ(dialog.statusText(), QStringLiteral("New beta version available..."));
  EXPECT_EQ(dialog.lblNewV()->text(), QStringLiteral("2.1.0 (Build b-050501)"));
  EXPECT_TRUE(dialog.lblNewV()->styleSheet().contains(QStringLiteral("#0000ff")));
  EXPECT_EQ(dialog.cmdAction()->text(), QStringLiteral("&Download"));
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_TRUE(server.requests()[0].startsWith(
      QStringLiteral("/update.php?strAction=update&strUserName=&strVersion=2.0.1&strBuild=f-050315&strWindows=")));

  // Unticking beta puts the button back to checking, so the next click checks again and offers the
  // full release, coloured red rather than blue.
  dialog.chkBetaVersion()->click();
  EXPECT_EQ(dialog.cmdAction()->text(), QStringLiteral("Ch&eck Now"));
  dialog.cmdAction_Click();
  EXPECT_EQ(dialog.statusText(), QStringLiteral("New full version available..."));
  EXPECT_TRUE(dialog.lblNewV()->styleSheet().contains(QStringLiteral("#ff0000")));

  prompts.clear();
  // Pressing Download opens the full release address in the browser and shows a follow-up prompt.
  dialog.cmdAction_Click();
  ASSERT_EQ(platform.opener.opened.size(), 1u);
  EXPECT_EQ(platform.opener.opened[0].toString(), server.url(QStringLiteral("/full.zip")));
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("After download has finished")));
  EXPECT_EQ(server.requests().size(), 2) << "the release itself is never fetched by the program";
}

TEST_F(UpdateWizard, SameVersionIsNotNewer) {
  // A block equal to the current version is shown in the new-version label but is not offered.
  answer("xx" + block("full", "2.0.1", "f-050315", "http://a.bc/f.zip"));
  frmUpdate dialog;
  dialog.cmdAction_Click();
  EXPECT_EQ(dialog.statusText(), QStringLiteral("No new version available!"));
  EXPECT_EQ(dialog.lblNewV()->text(), QStringLiteral("2.0.1 (Build f-050315)"));
  EXPECT_EQ(dialog.cmdAction()->text(), QStringLiteral("Ch&eck Now"));
}

TEST_F(UpdateWizard, FileAndFtpPathsAreRefused) {
  // File and FTP addresses still pass the check, but the Download click opens nothing. It shows
  // one error prompt naming the configured web site and leaves the button on Download.
  for (const char* path : {"file:///tmp/evil.exe", "ftp://a.bc/x.zip"}) {
    answer("xx" + block("full", "2.0.2", "f-050401", path));
    frmUpdate dialog;
    dialog.chkBetaVersion()->setChecked(false);
    dialog.cmdAction_Click();
    ASSERT_EQ(dialog.cmdAction()->text(), QStringLiteral("&Download"));
    prompts.clear();
    dialog.cmdAction_Click();
    EXPECT_TRUE(platform.opener.opened.empty()) << path;
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Error, invalid file! Please try again or goto "
                                                  "'https://site.example/' to download the newest version."));
    EXPECT_EQ(dialog.cmdAction()->text(), QStringLiteral("&Download"));
  }
}

TEST_F(UpdateWizard, EmptyPathFallsBackToTheWebSite) {
  // An empty path draws a prompt, and the download target falls back to the configured web site.
  answer("xx" + block("full", "2.0.2", "f-050401", ""));
  frmUpdate dialog;
  dialog.cmdAction_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("New version available, please download file from webpage..."));
  EXPECT_EQ(dialog.downloadPath(), QStringLiteral("https://site.example/"));
}

TEST_F(UpdateWizard, ErrorPagesFailuresAndCancel) {
  // A 200 page with no version blocks is reported only in the status line.
  answer("<html>Server error</html>");
  frmUpdate dialog;
  dialog.cmdAction_Click();
  EXPECT_EQ(dialog.statusText(), QStringLiteral("Error downloading information."));

  // A 404 leaves the status at connecting and reports the error in a prompt; the cancel button
  // then reads Close.
  answer("<version>", 404);
  dialog.cmdAction_Click();
  EXPECT_EQ(dialog.statusText(), QStringLiteral("Connecting to server..."));
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("An error has occurred")))
      << prompts.last().text.toStdString();
  EXPECT_EQ(dialog.cmdCancel()->text(), QStringLiteral("&Close"));

  answer("xx" + block("full", "2.0.2", "f-050401", "http://a.bc/f.zip"), 200, 3000);
  prompts.clear();
  // The cancel fires at 100 ms, while the answer is held for 3000 ms.
  QTimer::singleShot(100, &dialog, [&dialog] { dialog.cmdCancel_Click(); });
  dialog.cmdAction_Click();
  EXPECT_EQ(dialog.statusText(), QStringLiteral("Canceled."));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Prozess canceled..."));
  EXPECT_EQ(dialog.cmdAction()->text(), QStringLiteral("Ch&eck Now"));
  EXPECT_EQ(dialog.cmdCancel()->text(), QStringLiteral("&Close"));
  EXPECT_TRUE(dialog.cmdCancel()->isEnabled());

  // The delayed route is still in place, so a 200 ms no-progress timeout fails before the answer
  // arrives.
  dialog.inet().setNoProgressTimeoutMs(200);
  dialog.cmdAction_Click();
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("An error has occurred")));
}

TEST_F(UpdateWizard, AnEndlessOrCutOffAnswerIsAFailedCheck) {
  frmUpdate dialog;
  dialog.inet().setNoProgressTimeoutMs(4000);
  LocalHttpServer::Route endless;
  endless.endless = true;
  // The endless route repeats a body that claims version 9.9.9. Offering nothing shows that a body
  // read only in part is thrown away.
  endless.body = "xx" + block("full", "9.9.9", "f-991231", "http://a.bc/f.zip");
  LocalHttpServer::Route cut;
  // The header promises 5000 bytes, but the connection closes after a much shorter body.
  cut.raw = "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\nxx" +
            block("full", "9.9.9", "f-991231", "http://a.bc/f.zip");
  // One dialog is reused for both routes, so each check must leave it ready for the next.
  for (const LocalHttpServer::Route& route : {endless, cut}) {
    server.route(QStringLiteral("/update.php"), route);
    prompts.clear();
    dialog.cmdAction_Click();
    EXPECT_EQ(dialog.statusText(), QStringLiteral("Connecting to server..."));
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("An error has occurred")));
    EXPECT_EQ(dialog.cmdAction()->text(), QStringLiteral("Ch&eck Now")) << "nothing is offered";
  }
  // The server sent less than its cap, so the client stopped reading the endless body early.
  EXPECT_LT(server.endlessBytesSent(), LocalHttpServer::kEndlessCap);
}

TEST_F(UpdateWizard, EveryWayOfClosingEndsTheOpenWindow) {
  expectEachWayEndsTheDialog(&frmUpdate::cmdCancel, [] { EXPECT_FALSE(bitAppBusy) << "the status is back to ready"; });
}
