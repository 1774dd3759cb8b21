/*
 * Drives the about and donation dialogs and checks their captions, texts, link clicks and the
 * shared busy flag. The fixture records modal dialogs in a list instead of running them, rebuilds
 * the form registry with the setup and game forms, and makes the puzzle's waits instant. TearDown
 * unloads the puzzle form and clears the registry, so no form outlives a test. Each test creates a
 * dialog with new and expects bitAppBusy to be set. It then closes the dialog and expects the flag
 * cleared and the dialog deleted once deferred deletes are delivered.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/SharedState.h"
#include "game/frmFrogs.h"
#include "setup/LinkLabel.h"
#include "setup/RegisterSetup.h"
#include "setup/frmDonation.h"
#include "setup/frmabout.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"

namespace {

// Sends one mouse event at local point (2, 2), with the global position mapped from that point so
// handlers reading either see the same spot. A release reports no held buttons, as a real release
// does, while a press or double click reports the button as held.
void mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint at(2, 2);
  QMouseEvent event(type, at, target->mapToGlobal(at), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

class InfoDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Modal dialogs are only recorded, not executed, so a test can inspect them without blocking;
    // each QPointer turns null if its dialog is deleted.
    setModalRunner([this](QDialog* dialog) { modal.push_back(dialog); });
    FormRegistry::instance().clear();
    registerSetupForms();
    registerGameForms();
    // Class-level setting, so it must be undone in TearDown; it lets the puzzle opened from the
    // about box return at once.
    frmFrogs::setInstantWaits(true);
    // The busy flag is a global, so it is reset here or one test's open dialog would leak into the
    // next test's checks.
    bitAppBusy = false;
  }
  void TearDown() override {
    // Unloads a puzzle form that a test may have left open before the registry forgets its
    // factories.
    FormRegistry::instance().unload(QStringLiteral("frmFrogs"));
    FormRegistry::instance().clear();
    frmFrogs::setInstantWaits(false);
  }

  // Dialogs handed to the modal runner, in the order they were opened.
  std::vector<QPointer<QDialog>> modal;
  FakePlatform platform;
  ScriptedPrompts prompts;
};

}  // namespace

TEST_F(InfoDialogs, AboutBoxShowsVersionSystemAndDisclaimerAndKeepsTheProgramBusyWhileOpen) {
  auto* about = new frmabout();
  EXPECT_TRUE(bitAppBusy);
  const QString caption = about->windowTitle();
  // Only the frame of the caption is fixed; the bracketed system text varies, so the test checks
  // prefix, suffix and that something lies between them.
  EXPECT_TRUE(caption.startsWith(QStringLiteral("About Glimmerpane v.2.0.1 - ["))) << caption.toStdString();
  EXPECT_TRUE(caption.endsWith(QLatin1Char(']')));
  EXPECT_GT(caption.size(), QStringLiteral("About Glimmerpane v.2.0.1 - []").size());
  EXPECT_EQ(about->lblVersion()->text(), QStringLiteral("Version 2.0.1 (Build f-050315)"));
  EXPECT_EQ(
      about->lblDisclaimer()->text(),
      QStringLiteral("The customary disclaimer: You undertake to use Glimmerpane at your own risk. The author does "
                     "not warrant the suitability of this program for any particular purpose, and assumes no "
                     "liability for damages of any kind resulting from its use."));
  EXPECT_EQ(about->email()->text(), QStringLiteral("support@glimmerpane.invalid"));
  EXPECT_TRUE(about->cmdOK()->isDefault());

  QPointer<frmabout> watch(about);
  about->close();  // the title bar's close button
  EXPECT_FALSE(bitAppBusy);
  // Delivers pending deleteLater requests, so the QPointer is null only if closing scheduled the
  // dialog's deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull()) << "every opening starts afresh";
}

TEST_F(InfoDialogs, LinksTurnRedWhileHeldAndOpenMailAndTheWebSite) {
  auto* about = new frmabout();
  // A right-button press must still turn the link red, and the release turns it blue again and
  // opens the site exactly once.
  mouse(about->url(), QEvent::MouseButtonPress, Qt::RightButton);
  EXPECT_EQ(about->url()->textColour(), QColor(255, 0, 0));
  mouse(about->url(), QEvent::MouseButtonRelease, Qt::RightButton);
  EXPECT_EQ(about->url()->textColour(), QColor(0, 0, 255));
  ASSERT_EQ(platform.opener.opened.size(), 1u);
  EXPECT_EQ(platform.opener.opened[0].toString(), QStringLiteral("https://glimmerpane.invalid/"));

  // The handler is called directly; the second opened URL must use the mailto scheme and carry the
  // support address.
  about->email_Click();
  ASSERT_EQ(platform.opener.opened.size(), 2u);
  EXPECT_EQ(platform.opener.opened[1].scheme(), QStringLiteral("mailto"));
  EXPECT_TRUE(platform.opener.opened[1].toString().contains(QStringLiteral("support@glimmerpane.invalid")));
  about->close();
}

TEST_F(InfoDialogs, TheUninstallPictureLooksPressedAndOpensTheUninstallDialogOnRelease) {
  QPointer<QDialog> uninstall;
  // The factory keeps a pointer to the dialog it builds, so the test can check that this exact
  // dialog reached the modal runner.
  FormRegistry::instance().registerFactory(QStringLiteral("frmUninstall"), [&uninstall] {
    uninstall = new QDialog;
    return uninstall.data();
  });
  auto* about = new frmabout();
  // While pressed the picture gets a frame; the release removes it and opens the uninstall dialog
  // with the about box as its parent.
  mouse(about->picUninstall(), QEvent::MouseButtonPress, Qt::RightButton);
  EXPECT_NE(about->picUninstall()->frameStyle(), QFrame::NoFrame);
  mouse(about->picUninstall(), QEvent::MouseButtonRelease, Qt::RightButton);
  EXPECT_EQ(about->picUninstall()->frameStyle(), QFrame::NoFrame);
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0].data(), uninstall.data());
  EXPECT_EQ(uninstall->parentWidget(), about) << "the about box owns it and stays open beneath";
  EXPECT_TRUE(bitAppBusy);
  // Unloaded before closing the about box, which is still open beneath the dialog and keeps the
  // flag set.
  FormRegistry::instance().unload(QStringLiteral("frmUninstall"));
  about->close();
}

TEST_F(InfoDialogs, DoubleClickOnTheHiddenSpotClosesTheBoxAndOpensANewPuzzle) {
  auto* about = new frmabout();
  QPointer<frmabout> watch(about);
  // A left double click hands a puzzle form to the modal runner and schedules the about box for
  // deletion; the busy flag then stays set for the puzzle.
  mouse(about->imgEasterEgg(), QEvent::MouseButtonDblClick);
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_NE(qobject_cast<frmFrogs*>(modal[0].data()), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull()) << "the about box is not shown again";
  EXPECT_TRUE(bitAppBusy) << "the puzzle is open";
}

TEST_F(InfoDialogs, DonationTextPutsTheTitleInsideTheThirdParagraph) {
  // Set as the menu command would set it; the dialog is expected to remove the override while it
  // is being built.
  QApplication::setOverrideCursor(Qt::WaitCursor);  // the menu command's hourglass
  auto* donation = new frmDonation();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the dialog opens with the default pointer";
  EXPECT_EQ(donation->windowTitle(), QStringLiteral("Donation"));
  EXPECT_TRUE(bitAppBusy);
  // Paragraphs are separated by CRLF pairs, and exactly three must result; the title phrase sits
  // inside the third.
  const QStringList paragraphs = donation->lblText()->text().split(QStringLiteral("\r\n\r\n"));
  ASSERT_EQ(paragraphs.size(), 3);
  EXPECT_EQ(paragraphs[0], QStringLiteral("Why should you donate?"));
  EXPECT_TRUE(paragraphs[1].startsWith(QStringLiteral("We firmly believe")));
  EXPECT_TRUE(paragraphs[2].contains(QStringLiteral("to cover the costs of Glimmerpane hosting and development")));
  EXPECT_TRUE(paragraphs[2].endsWith(QStringLiteral("if you don't!")));
  EXPECT_EQ(donation->lblEmail()->text(), QStringLiteral("support@glimmerpane.invalid"));

  donation->lblDonationLink_Click();
  ASSERT_EQ(platform.opener.opened.size(), 1u);
  EXPECT_EQ(platform.opener.opened[0].toString(), QStringLiteral("https://glimmerpane.invalid/donate"));
  donation->cmdOk_Click();
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(InfoDialogs, EscapeClosesEitherBoxAndMakesTheProgramReady) {
  // Both dialogs go through the same Escape check; objectName in the failure message tells which
  // one failed.
  const std::function<QDialog*()> makers[] = {[] { return new frmabout(); }, [] { return new frmDonation(); }};
  for (const auto& make : makers) {
    QDialog* box = make();
    box->show();
    EXPECT_TRUE(bitAppBusy);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(bitAppBusy) << box->objectName().toStdString();
  }
}
