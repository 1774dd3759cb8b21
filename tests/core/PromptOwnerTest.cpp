/*
 * Tests how QtPromptService chooses the parent widget for its message boxes. The fixture shows a
 * main window and builds an application-modal dialog it owns. The first test switches the dialog's
 * visibility and the active window case by case and checks owner(). The second test shows a real
 * box while the dialog is open, records the box's parent from inside the box's event loop, and
 * closes it with Esc.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "core/QtPromptService.h"

namespace {

// A main window and a dialog it owns, which the test opens application-modal or leaves shut.
class PromptOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    main.setObjectName(QStringLiteral("MDIFormMain"));
    main.show();
    dialog = new QDialog(&main);
    dialog->setWindowModality(Qt::ApplicationModal);
  }
  void TearDown() override {
    // Hiding the dialog and clearing the active window keep one test's modal state from reaching
    // the next.
    dialog->hide();
    QApplication::setActiveWindow(nullptr);
  }

  QWidget main;
  QDialog* dialog = nullptr;
};

}  // namespace

TEST_F(PromptOwner, TheTopmostModalWindowOwnsABoxWhileItIsOpen) {
  enum class Active { None, Main, Dialog };
  struct Case {
    const char* name;
    bool modalOpen;
    Active active;
    bool dialogOwns;
  };
  const Case cases[] = {
      {"main window at work", false, Active::Main, false},
      {"nothing active, nothing modal", false, Active::None, false},
      {"between two boxes of a modal dialog", true, Active::None, true},
      {"the modal dialog active", true, Active::Dialog, true},
      {"the blocked main window still marked active", true, Active::Main, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whenever the dialog is visible it owns the box, whichever window is marked active; otherwise
    // the main window does.
    dialog->setVisible(c.modalOpen);
    QWidget* active = c.active == Active::Main ? &main : c.active == Active::Dialog ? dialog : nullptr;
    QApplication::setActiveWindow(active);
    EXPECT_EQ(QtPromptService::owner(), c.dialogOwns ? static_cast<QWidget*>(dialog) : &main);
  }
}

TEST_F(PromptOwner, ABoxShownBetweenTwoOthersOfAModalDialogTakesEsc) {
  dialog->show();
  QApplication::setActiveWindow(nullptr);
  QWidget* boxOwner = nullptr;
  // A zero-delay timer fires once message() is running the box's own event loop, which is when the
  // box is the active modal widget.
  QTimer::singleShot(0, [&boxOwner] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    boxOwner = box->parentWidget();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &esc);
  });
  // A watchdog, so that a box left open fails the test instead of stopping it.
  QTimer::singleShot(3000, [] {
    // done(-1) closes a box still open after three seconds, so message() returns and the checks
    // can fail.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(-1);
  });
  MessagePrompt prompt;
  prompt.title = QStringLiteral("Glimmerpane");
  prompt.text = QStringLiteral("The security only allows three wrong passwords. Please reopen the window.");
  prompt.buttons = PromptButtons::Ok;
  prompt.icon = PromptIcon::Critical;
  QtPromptService service;
  // Esc on a box that has only Ok yields Ok.
  EXPECT_EQ(service.message(prompt), PromptAnswer::Ok);
  EXPECT_EQ(boxOwner, dialog);
}
