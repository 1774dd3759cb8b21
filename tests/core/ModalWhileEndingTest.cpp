#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/ProgramEnding.h"

namespace {

class ModalWhileEnding : public ::testing::Test {
 protected:
  void TearDown() override {
    forgetProgramEndForTest();
    FormRegistry::instance().clear();
    // The request leaves every later loop returning at once until a main loop has run.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
  }
};

}  // namespace

// Nobody would see or answer a window opened once the program is ended from outside: a
// modal one goes as if cancelled, without being run, and a modeless one stays hidden.
TEST_F(ModalWhileEnding, NoWindowOpensOnceTheEndIsRequested) {
  QStringList ran;
  setModalRunner([&ran](QDialog* dialog) { ran << dialog->objectName(); });
  FormRegistry::instance().registerFactory(QStringLiteral("frmPlain"), [] { return new QWidget; });
  subRequestProgramEnd();

  QDialog kept;
  kept.setObjectName(QStringLiteral("frmKept"));
  kept.setResult(QDialog::Accepted);
  runModal(&kept);
  EXPECT_EQ(kept.result(), QDialog::Rejected);
  EXPECT_FALSE(kept.isVisible());

  QPointer<QDialog> goes = new QDialog;
  goes->setObjectName(QStringLiteral("frmGoes"));
  goes->setAttribute(Qt::WA_DeleteOnClose);
  runModal(goes);
  EXPECT_TRUE(goes.isNull()) << "a dialog that goes when it closes is left behind";

  showFormModal(QStringLiteral("frmPlain"), false);
  QWidget* plain = FormRegistry::instance().loaded(QStringLiteral("frmPlain"));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->isVisible());
  EXPECT_EQ(ran, QStringList());
}

// The ending quits the loop of a dialog that is open; the dialog does not stay on the screen
// until the exit steps unload it.
TEST_F(ModalWhileEnding, ADialogOpenWhenTheEndIsRequestedIsClosed) {
  QDialog dialog;
  dialog.setModal(true);
  QTimer::singleShot(0, [] { subRequestProgramEnd(); });
  QTimer::singleShot(10000, &dialog, &QDialog::accept);
  runModal(&dialog);
  EXPECT_TRUE(programEndRequested);
  EXPECT_FALSE(dialog.isVisible());
}
