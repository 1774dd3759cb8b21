/*
 * Drives the encryption dialog frmEncrypt through its Qt widgets: each test writes files into a
 * temporary folder, sets the selection globals, opens a dialog, types a password as key presses
 * and clicks the action, then checks the folder and the texts of the boxes that ScriptedPrompts
 * recorded. The fixture resets the shared globals, settings, registry and hooks before each test
 * and deletes every dialog still alive afterwards, so no state crosses tests. run() is the usual
 * path and returns only the boxes of its own click. Some tests instead install their own prompt
 * service, write hook or modal runner to see what the dialog offers while a run is under way.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "CryptTestHelpers.h"
#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/CheckedFileWrite.h"
#include "core/CoreHooks.h"
#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/ProgramEnding.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/WindowHelpers.h"
#include "crypto/frmEncrypt.h"
#include "support/ScriptedPrompts.h"

namespace {

// Whole texts of the dialog's result boxes; tests compare box texts to these exactly, so a change
// of the dialog's wording must be made here too.
const QString kWrong = QStringLiteral("File decryption not successful, please check password!");
const QString kEncrypted = QStringLiteral("File encryption successfully completed!");
const QString kDecrypted = QStringLiteral("File decryption successfully completed!");

// Settings that run() applies to a fresh dialog before the password is typed. It is an aggregate,
// so tests write them in field order: {true, true, 1, true} means both password options on,
// algorithm index 1 and deleting the source. Index 1 is the entry the dialog shows as DES, and
// index 0 is Blowfish, as the digit tests below show.
struct Options {
  bool advanced = true;
  bool transform = true;
  int algorithm = 1;
  bool deleteSource = false;
};

class EncryptDialog : public ::testing::Test {
 protected:
  // Runs before each test: globals, settings, form registry and hooks are reset so nothing carries
  // over, and DefPath points at the test's own temporary folder; the ASSERT stops the test at once
  // when that folder could not be made.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ErrorReporter::reset();
    FormRegistry::instance().clear();
    CoreHooks::reset();
    subInitGlobals();
    bitAppBusy = false;
    Settings = DefaultSettings;
    Settings.DefPath = dir.path();
    registerBrowserForms();
  }

  void TearDown() override {
    // A dialog deleted elsewhere leaves a null QPointer, and delete of null does nothing, so each
    // dialog is freed at most once.
    for (const QPointer<frmEncrypt>& d : dialogs) delete d.data();
    FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
    FormRegistry::instance().clear();
    ErrorReporter::reset();
    // The write hooks are reset as well, so a failing writer or a beforePublish hook set by one
    // test does not reach the next.
    CheckedFileWriterTesting::reset();
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  // Name of the browser's selected file when exactly one is selected, else empty; tests use it to
  // see which file a run left selected. It dereferences the registered browser form, so that form
  // must exist.
  static QString selectedInBrowser() {
    FileListView* list = formAs<frmFiletree>(QStringLiteral("frmFiletree"))->FileList();
    return list->selectedCount() == 1 ? list->fileName() : QString();
  }
  // Plain files of the temporary folder, hidden ones included and folders left out, sorted by
  // name; a comparison with a QStringList therefore also checks order and catches any leftover
  // file.
  QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  // Sets the three selection globals that a new frmEncrypt reads, so it must run before the dialog
  // is built, as open() does.
  void select(const QString& name) {
    strSelFileName = name;
    strSelFolder = dir.path();
    strSelFilePath = path(name);
  }

  // Builds the dialog for one file and shows it without a modal loop, so the test can go on
  // driving it; the QPointer kept in dialogs lets TearDown free it.
  frmEncrypt* open(const QString& name) {
    select(name);
    auto* dialog = new frmEncrypt();
    dialogs << dialog;
    dialog->show();
    return dialog;
  }

  // Sends one key press per character, carrying the character as text and no key code, so the text
  // goes through the line edit's key handling as typing would. It appends to what the box already
  // holds, so tests clear the box before typing again.
  static void type(QLineEdit* box, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
    }
  }

  // One run with the password and options; returns the texts of the boxes it showed.
  QStringList run(const QString& name, const QString& password, const Options& options = {}) {
    // Options are set before typing and clicking. In decrypt mode the algorithm comes from the
    // file name's digit, so options.algorithm is applied only to an encrypting dialog.
    frmEncrypt* dialog = open(name);
    dialog->chkSecurePassword->setChecked(options.advanced);
    dialog->chkEncryptPassword->setChecked(options.transform);
    if (!dialog->decryptMode()) dialog->cboAlgorithm->setCurrentIndex(options.algorithm);
    dialog->chkSource->setChecked(options.deleteSource);
    type(dialog->txtPassword, password);
    // Only boxes shown after this count are returned: with two boxes from earlier runs and one
    // from this click, the result holds just the third.
    const size_t before = prompts.count();
    dialog->cmdAction->click();
    QStringList texts;
    for (size_t i = before; i < prompts.count(); ++i) texts << prompts.shown()[i].text;
    return texts;
  }

  // The test's own folder, removed along with the fixture.
  QTemporaryDir dir;
  // Records each box with its text and icon and gives the answer set by answer(); run() reads its
  // list by index.
  ScriptedPrompts prompts;
  // Guarded pointers to every dialog the test opened; a pointer turns null when its dialog is
  // deleted elsewhere.
  QList<QPointer<frmEncrypt>> dialogs;
};

// A ".JPEG" source gets the target ".jpg" plus the digit 1 of the preselected DES entry; the size
// label shows 512 bytes as "0'512 Bytes", and the action stays disabled until a password is typed.
TEST_F(EncryptDialog, AJpegFileOpensInEncryptModeWithDes) {
  writeFile(path("photo.JPEG"), QByteArray(512, 'j'));
  frmEncrypt* dialog = open("photo.JPEG");
  EXPECT_FALSE(dialog->decryptMode());
  EXPECT_EQ(dialog->windowTitle(), "Encrypt File");
  EXPECT_EQ(dialog->cmdAction->text(), "&Encrypt");
  EXPECT_EQ(dialog->cboAlgorithm->currentIndex(), 1);
  EXPECT_EQ(dialog->cboAlgorithm->currentText(), "DES (Data Encryption Standard)");
  EXPECT_TRUE(dialog->cboAlgorithm->isEnabled());
  EXPECT_EQ(dialog->targetFile(), path("photo.jpg1"));
  EXPECT_EQ(dialog->lblSourceC->text(), "Original File:");
  EXPECT_EQ(dialog->lblTargetC->text(), "Encrypt to File:");
  EXPECT_EQ(dialog->lblSize->text(), "0'512 Bytes");
  EXPECT_TRUE(dialog->chkHidePassword->isChecked());
  EXPECT_TRUE(dialog->chkSecurePassword->isChecked());
  EXPECT_TRUE(dialog->chkEncryptPassword->isChecked());
  EXPECT_FALSE(dialog->chkSource->isChecked());
  EXPECT_FALSE(dialog->cmdAction->isEnabled());
  // The dialog marks the application busy while it is open; cmdCancel_Click clears the mark at the
  // end of the test.
  EXPECT_TRUE(bitAppBusy);
  // Opened for typing the password; a frame of fixed size without minimise or maximise.
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog->focusWidget(), dialog->txtPassword);
  EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::CustomizeWindowHint));
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  // A request to minimise is turned back by the dialog once the events have been processed.
  dialog->setWindowState(Qt::WindowMinimized);
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog->isMinimized());

  // Switching to index 0 rewrites the target's digit at once; the label holds the whole path, so
  // only its last 10 characters, "photo.jpg0", are compared.
  dialog->cboAlgorithm->setCurrentIndex(0);
  EXPECT_EQ(dialog->targetFile(), path("photo.jpg0"));
  EXPECT_EQ(dialog->lblTarget->text().right(10), "photo.jpg0");
  dialog->cmdCancel_Click();
  EXPECT_FALSE(bitAppBusy);
}

// A name ending in an algorithm digit opens for decryption: 1 selects DES and 0 selects index 0,
// the combo is locked, and the target is the name without its digit in its own case, so
// "Photo.Gif0" decrypts to "Photo.Gif".
TEST_F(EncryptDialog, AnEncryptedFileOpensInDecryptModeWithItsAlgorithmFixed) {
  writeFile(path("photo.jpg1"), QByteArray(16, 'e'));
  writeFile(path("Photo.Gif0"), QByteArray(16, 'e'));
  frmEncrypt* des = open("photo.jpg1");
  EXPECT_TRUE(des->decryptMode());
  EXPECT_EQ(des->windowTitle(), "Decrypt File");
  EXPECT_EQ(des->cmdAction->text(), "&Decrypt");
  EXPECT_EQ(des->cboAlgorithm->currentIndex(), 1);
  EXPECT_FALSE(des->cboAlgorithm->isEnabled());
  EXPECT_EQ(des->targetFile(), path("photo.jpg"));
  EXPECT_EQ(des->lblSourceC->text(), "Encrypted File:");
  EXPECT_EQ(des->lblTargetC->text(), "Decrypt to File:");
  frmEncrypt* blowfish = open("Photo.Gif0");
  EXPECT_EQ(blowfish->cboAlgorithm->currentIndex(), 0);
  EXPECT_EQ(blowfish->targetFile(), path("Photo.Gif"));
}

// Four characters keep the action disabled and the fifth enables it. Typing 21 more stops at
// twenty, so "abcde" followed by "fghij..." leaves "abcdefghijklmnopqrst". The hide check box
// switches the echo between masked and plain.
TEST_F(EncryptDialog, PasswordsHaveFiveToTwentyCharactersBehindTheMask) {
  writeFile(path("a.gif"), "GIF89a....");
  frmEncrypt* dialog = open("a.gif");
  type(dialog->txtPassword, "abcd");
  EXPECT_FALSE(dialog->cmdAction->isEnabled());
  type(dialog->txtPassword, "e");
  EXPECT_TRUE(dialog->cmdAction->isEnabled());
  type(dialog->txtPassword, "fghijklmnopqrstuvwxyz");
  EXPECT_EQ(dialog->txtPassword->text(), "abcdefghijklmnopqrst");
  EXPECT_EQ(dialog->txtPassword->echoMode(), QLineEdit::Password);
  dialog->chkHidePassword->setChecked(false);
  EXPECT_EQ(dialog->txtPassword->echoMode(), QLineEdit::Normal);
}

// Each password here has a character with no Windows-1252 byte; the click must show one box naming
// it and the code page, keep the dialog open with the action disabled, and write nothing.
TEST_F(EncryptDialog, APasswordOutsideTheWesternCharacterSetIsRefusedForANewFile) {
  writeFile(path("a.gif"), "GIF89a....");
  const QString passwords[] = {
      QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c"),        // Cyrillic
      QStringLiteral("\u03ba\u03c9\u03b4\u03b9\u03ba\u03cc\u03c2"),  // Greek
      QStringLiteral("\u5bc6\u7801\u5bc6\u7801\u5bc6"),              // Chinese
      QStringLiteral("\u0643\u0644\u0645\u0629\u0633\u0631"),        // Arabic
      QStringLiteral("abc\u05e1\u05d9\u05e1\u05de\u05d4"),           // Hebrew after Latin
  };
  for (const QString& password : passwords) {
    const QStringList shown = run("a.gif", password);
    ASSERT_EQ(shown.size(), 1) << password.toStdString();
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("The password cannot hold the character \"")))
        << shown.front().toStdString();
    EXPECT_TRUE(shown.front().contains(QStringLiteral("(Windows-1252)")));
    // dialogs.back() is the dialog this pass's run() opened, since each run appends a new one.
    EXPECT_FALSE(dialogs.back()->cmdAction->isEnabled());
    EXPECT_TRUE(dialogs.back()->isVisible());
  }
  // Only the source is left after all five refusals, so no target and no temporary file was made.
  EXPECT_EQ(files(), QStringList{"a.gif"});
  // Western letters beyond ASCII have their bytes and are taken.
  EXPECT_EQ(run("a.gif", QStringLiteral("P\u00e4ssw\u00f6rd\u20ac")), QStringList{kEncrypted});
}

TEST_F(EncryptDialog, AFileMadeEarlierWithSuchAPasswordStillOpensWithIt) {
  // Earlier, every character without a Western byte became "?" in the key.
  writeFile(path("a.gif"), "GIF89a....");
  // The source is encrypted with six question marks; decrypting with a six-character Cyrillic
  // password must then succeed, so each such character is expected to give "?" in the key.
  run("a.gif", "??????");
  // Default options keep the source, so removing it spares the decryption an overwrite question
  // for a.gif.
  QFile::remove(path("a.gif"));
  EXPECT_EQ(run("a.gif1", QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c")), QStringList{kDecrypted});
  EXPECT_EQ(readFile(path("a.gif")), "GIF89a....");
}

TEST_F(EncryptDialog, ResultsKeepTheSourcesPermissions) {
  // For both permission sets, encrypting and then decrypting with deleteSource on must give each
  // result the source's permissions.
  for (const QFile::Permissions mode : {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
                                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup}) {
    writeFile(path("a.gif"), "GIF89a....");
    ASSERT_TRUE(QFile::setPermissions(path("a.gif"), mode));
    // The expected value is read back instead of taken from mode, since the file system may report
    // other flags than the ones that were set.
    const QFile::Permissions expected = QFile::permissions(path("a.gif"));
    ASSERT_EQ(run("a.gif", "password1", {true, true, 1, true}), QStringList{kEncrypted});
    EXPECT_EQ(QFile::permissions(path("a.gif1")), expected);
    ASSERT_EQ(run("a.gif1", "password1", {true, true, 1, true}), QStringList{kDecrypted});
    EXPECT_EQ(QFile::permissions(path("a.gif")), expected);
    // Both runs deleted their sources, so removing the decrypted a.gif leaves the folder empty for
    // the next permission set.
    QFile::remove(path("a.gif"));
  }
}

// With the selection globals empty the dialog has no file: password entry is disabled, the size
// reads "<not available>" and the target is empty. The dialog is only built, not shown.
TEST_F(EncryptDialog, NoSelectionLeavesNothingToDo) {
  strSelFileName.clear();
  strSelFolder = dir.path();
  strSelFilePath.clear();
  auto* dialog = new frmEncrypt();
  dialogs << dialog;
  EXPECT_FALSE(dialog->txtPassword->isEnabled());
  EXPECT_EQ(dialog->lblSize->text(), "<not available>");
  EXPECT_EQ(dialog->targetFile(), "");
}

// Content for each picture type: BMP and DIB are Qt's BMP encoding and JPG and JPEG its JPEG
// encoding of a filled 17 by 9 image, GIF is a GIF89a header with filler, and any other type is
// its name in Latin-1 followed by filler bytes.
QByteArray pictureBytes(const QString& type) {
  if (type == "bmp" || type == "dib" || type == "jpg" || type == "jpeg") {
    QImage image(17, 9, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, type == "bmp" || type == "dib" ? "BMP" : "JPEG");
    return bytes;
  }
  if (type == "gif") return QByteArray("GIF89a") + QByteArray(40, '\x11');
  return type.toLatin1() + QByteArray(33, '\x5a');
}

// Every type runs with each of 8 option sets, giving 72 encrypt and decrypt pairs with
// deleteSource on. Bit 1 of combo sets advanced, bit 2 transform and bit 4 picks DES over index 0,
// so combo 5 is advanced on, transform off and DES.
TEST_F(EncryptDialog, EncryptThenDecryptGivesTheOriginalForEveryTypeAndOption) {
  const QStringList types = {"bmp", "dib", "gif", "jpg", "jpeg", "wmf", "emf", "ico", "cur"};
  int round = 0;
  for (const QString& type : types) {
    for (int combo = 0; combo < 8; ++combo) {
      const Options options{(combo & 1) != 0, (combo & 2) != 0, (combo & 4) ? 1 : 0, true};
      // round numbers every source, so no name repeats in the folder; ".jpeg" becomes ".jpg" plus
      // the digit, and dropping the digit gives the decrypted name, so pic32.jpeg goes to
      // pic32.jpg1 and then to pic32.jpg.
      const QString name = QStringLiteral("pic%1.%2").arg(round++).arg(type);
      const QByteArray original = pictureBytes(type);
      writeFile(path(name), original);
      const QString stem = name.section(u'.', 0, 0);
      const QString encrypted =
          stem + u'.' + (type == "jpeg" ? QStringLiteral("jpg") : type) + QString::number(options.algorithm);
      EXPECT_EQ(run(name, "pass word", options), QStringList{kEncrypted}) << name.toStdString();
      ASSERT_TRUE(QFileInfo::exists(path(encrypted))) << encrypted.toStdString();
      EXPECT_FALSE(QFileInfo::exists(path(name))) << "source kept";
      EXPECT_EQ(run(encrypted, "pass word", options), QStringList{kDecrypted}) << encrypted.toStdString();
      const QString plain = encrypted.chopped(1);
      EXPECT_EQ(readFile(path(plain)), original) << combo;
      EXPECT_FALSE(QFileInfo::exists(path(encrypted)));
      QFile::remove(path(plain));
    }
  }
  // Each pair removed its own sources and the decrypted file, so nothing may remain.
  EXPECT_EQ(files(), QStringList());
}

// Decrypting with the advanced option off after encrypting with it on must fail with the
// wrong-password box and leave only the encrypted file.
TEST_F(EncryptDialog, OptionsMustMatchToDecrypt) {
  writeFile(path("a.gif"), pictureBytes("gif"));
  run("a.gif", "password1", {true, true, 0, true});
  const QStringList shown = run("a.gif0", "password1", {false, true, 0, true});
  EXPECT_EQ(shown, QStringList{kWrong});
  EXPECT_EQ(files(), QStringList{"a.gif0"});
}

// Cancel on the overwrite warning ends the click with that one box: the older target, the source
// and the user's .tmp file stay as they were, and the dialog stays open with the action disabled.
TEST_F(EncryptDialog, CancellingTheOverwriteQuestionChangesNothing) {
  writeFile(path("a.bmp"), pictureBytes("bmp"));
  writeFile(path("a.bmp1"), "older result");
  writeFile(path("roz08ara.tmp"), "the user's own file");
  frmEncrypt* dialog = open("a.bmp");
  type(dialog->txtPassword, "secret");
  prompts.answer(PromptAnswer::Cancel);
  dialog->cmdAction->click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.startsWith("WARNING:\n"));
  EXPECT_TRUE(prompts.last().text.endsWith("a.bmp1 already exists! Overwrite?"));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
  EXPECT_EQ(readFile(path("a.bmp1")), "older result");
  EXPECT_EQ(readFile(path("a.bmp")), pictureBytes("bmp"));
  EXPECT_EQ(files(), (QStringList{"a.bmp", "a.bmp1", "roz08ara.tmp"}));
  EXPECT_FALSE(dialog->cmdAction->isEnabled());
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EncryptDialog, AnsweringOkReplacesTheTargetAndLeavesOtherFilesAlone) {
  writeFile(path("a.bmp"), pictureBytes("bmp"));
  writeFile(path("a.bmp1"), QByteArray(5000, 'o'));
  writeFile(path("roz08ara.tmp"), "the user's own file");
  prompts.answer(PromptAnswer::Ok);
  run("a.bmp", "secret");
  EXPECT_EQ(readFile(path("a.bmp1")).size() % 8, 0);
  EXPECT_LT(readFile(path("a.bmp1")).size(), 5000);
  EXPECT_EQ(readFile(path("roz08ara.tmp")), "the user's own file");
  EXPECT_EQ(files(), (QStringList{"a.bmp", "a.bmp1", "roz08ara.tmp"}));
}

TEST_F(EncryptDialog, ThreeWrongPasswordsCloseTheDialogAndKeepTheEncryptedFile) {
  writeFile(path("photo.jpg"), pictureBytes("jpg"));
  // Encrypting with the right password and deleteSource on leaves only photo.jpg1.
  run("photo.jpg", "right password", {true, true, 1, true});
  ASSERT_EQ(files(), QStringList{"photo.jpg1"});
  ASSERT_NE(FormRegistry::instance().form(QStringLiteral("frmFiletree")), nullptr);  // the browser, to re-select

  frmEncrypt* dialog = open("photo.jpg1");
  dialog->chkSource->setChecked(true);
  // Each wrong password counts one more. After the first two the dialog stays open, with the
  // action disabled until a password is typed again and the algorithm combo free for another
  // choice. The third attempt shows the critical box, closes the dialog and keeps the encrypted
  // file even though deleteSource is checked.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    type(dialog->txtPassword, QStringLiteral("wrong %1").arg(attempt));
    dialog->cmdAction->click();
    EXPECT_EQ(dialog->wrongPasswords(), attempt);
    if (attempt < 3) {
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_FALSE(dialog->cmdAction->isEnabled());
      EXPECT_TRUE(dialog->cboAlgorithm->isEnabled());  // another algorithm may be tried
      // type() appends, so the box is emptied before the next attempt.
      dialog->txtPassword->clear();
    }
  }
  QStringList texts;
  for (const auto& shown : prompts.shown()) texts << shown.text;
  EXPECT_EQ(texts, (QStringList{kEncrypted, kWrong, kWrong, kWrong,
                                "The security only allows three wrong passwords. Please reopen the window."}));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Critical);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(files(), QStringList{"photo.jpg1"});
  EXPECT_EQ(selectedInBrowser(), "photo.jpg1");

  // A new opening allows three more attempts, and the right password still works.
  EXPECT_EQ(run("photo.jpg1", "right password", {true, true, 1, false}), QStringList{kDecrypted});
  // deleteSource is off this time, so the decrypted picture sits beside the encrypted file and the
  // browser selects it.
  EXPECT_EQ(readFile(path("photo.jpg")), pictureBytes("jpg"));
  EXPECT_EQ(selectedInBrowser(), "photo.jpg");
}

TEST_F(EncryptDialog, AFileRenamedToTheOtherDigitDecryptsWithTheOtherAlgorithm) {
  // The digit 1 makes the dialog try DES on a Blowfish file, which fails like a wrong password.
  // With the combo unlocked after that, index 0 and the same password decrypt to a.gif.
  writeFile(path("a.gif"), pictureBytes("gif"));
  run("a.gif", "password1", {true, true, 0, true});
  QFile::rename(path("a.gif0"), path("a.gif1"));
  frmEncrypt* dialog = open("a.gif1");
  type(dialog->txtPassword, "password1");
  dialog->cmdAction->click();
  EXPECT_EQ(prompts.last().text, kWrong);
  dialog->cboAlgorithm->setCurrentIndex(0);
  dialog->txtPassword->clear();
  type(dialog->txtPassword, "password1");
  dialog->cmdAction->click();
  EXPECT_EQ(prompts.last().text, kDecrypted);
  EXPECT_EQ(readFile(path("a.gif")), pictureBytes("gif"));
}

TEST_F(EncryptDialog, ASourceIsDeletedOnlyWhenTheResultIsTheRightPicture) {
  // A ".jpg" whose bytes are no JPEG decrypts fine, but the encrypted file stays.
  writeFile(path("odd.jpg"), "not a jpeg at all");
  // Encrypting removes odd.jpg even though it is no JPEG, so only odd.jpg1 is left.
  run("odd.jpg", "password1", {false, false, 1, true});
  ASSERT_EQ(files(), QStringList{"odd.jpg1"});
  const QStringList shown = run("odd.jpg1", "password1", {false, false, 1, true});
  // Two boxes: first the note that the source was kept, then the usual success text.
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].startsWith("The source file was kept: the result could not be verified."));
  EXPECT_EQ(shown[1], kDecrypted);
  EXPECT_EQ(files(), (QStringList{"odd.jpg", "odd.jpg1"}));
}

TEST_F(EncryptDialog, ADesFileWithoutOptionsDecryptsWithOpenSsl) {
  // With both password options off and DES, the file must be plain DES-CBC keyed by the 8 password
  // bytes with a zero IV and no padding, so the openssl tool can decrypt it. The test is skipped
  // where openssl is not on the path.
  const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
  if (openssl.isEmpty()) GTEST_SKIP() << "openssl is not installed";
  const QByteArray picture = pictureBytes("jpg");
  writeFile(path("photo.jpg"), picture);
  run("photo.jpg", "Secret12", {false, false, 1, false});
  QProcess process;
  // DES is taken from OpenSSL's legacy provider, with the default provider loaded beside it; -K
  // takes the key as hex and -nopad keeps the decrypted output whole.
  process.start(openssl, {"enc", "-d", "-des-cbc", "-K", QByteArray("Secret12").toHex(), "-iv", "0000000000000000",
                          "-nopad", "-provider", "legacy", "-provider", "default", "-in", path("photo.jpg1")});
  // Waits up to 30 seconds, and prints openssl's error output when it fails.
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
  const QByteArray container = process.readAllStandardOutput();
  // The picture must appear in the decrypted output from byte 12 on.
  EXPECT_EQ(container.mid(12, picture.size()), picture);
}

}  // namespace

namespace {
// The opener must open no dialog for a text file and one dialog for a picture, with the target
// a.gif1.
TEST_F(EncryptDialog, TheOpenerShowsTheDialogForOnePictureOnly) {
  writeFile(path("notes.txt"), "text");
  writeFile(path("a.gif"), pictureBytes("gif"));
  QStringList opened;
  // The runner takes the place of the dialog's modal loop: it records the object name and target
  // and cancels at once, so subShowEncryptDialog returns.
  setModalRunner([&](QDialog* dialog) {
    opened << dialog->objectName() + u' ' + static_cast<frmEncrypt*>(dialog)->targetFile();
    static_cast<frmEncrypt*>(dialog)->cmdCancel_Click();
  });
  FileListView* list = formAs<frmFiletree>(QStringLiteral("frmFiletree"))->FileList();
  // refresh makes the list show the two files written just before.
  list->refresh();
  const auto click = [&](const QString& name) {
    // The flag is set only while the selection is cleared; selecting the file afterwards updates
    // the selection globals, as the ASSERT below checks.
    bitSkipListClick = true;
    list->setAllSelected(false);
    bitSkipListClick = false;
    list->setSelected(list->listing().names().indexOf(name), true);
  };
  click("notes.txt");
  subShowEncryptDialog();
  EXPECT_TRUE(opened.isEmpty());
  click("a.gif");
  ASSERT_EQ(strSelFilePath, path("a.gif"));
  subShowEncryptDialog();
  EXPECT_EQ(opened, QStringList{"frmEncrypt " + path("a.gif1")});
  // Cancelling through the runner leaves the application not busy.
  EXPECT_FALSE(bitAppBusy);
}
}  // namespace

namespace {
// Notes what the dialog offered while a box of its run was shown.
class StateAtPrompt final : public PromptService {
 public:
  // Installs itself as the prompt service and restores the one it replaced when destroyed. It
  // holds a reference to the test's pointer and reads the dialog when each box appears.
  explicit StateAtPrompt(frmEncrypt*& dialog) : dialog_(dialog) { previous_ = installPromptService(this); }
  ~StateAtPrompt() override { installPromptService(previous_); }
  // For each box it records the text, whether any of the four controls was enabled and whether the
  // title bar's close was disabled, then gives the box's default answer.
  PromptAnswer message(const MessagePrompt& prompt) override {
    texts << prompt.text;
    anyEnabled << (dialog_->cmdCancel->isEnabled() || dialog_->txtPassword->isEnabled() ||
                   dialog_->cboAlgorithm->isEnabled() || dialog_->chkSource->isEnabled());
    closeDisabled << fctCloseButtonDisabled(dialog_);
    return defaultAnswerOf(prompt);
  }
  // The run is not expected to ask for input, files or folders; these requests are answered empty.
  std::optional<QString> input(const InputPrompt&) override { return std::nullopt; }
  QStringList files(const FilePrompt&) override { return {}; }
  QString folder(const FolderPrompt&) override { return {}; }

  QStringList texts;
  QList<bool> anyEnabled;
  QList<bool> closeDisabled;

 private:
  frmEncrypt*& dialog_;
  PromptService* previous_ = nullptr;
};

// At the run's one box every control and the close button are disabled, so the user cannot start
// or stop anything while the box is open.
TEST_F(EncryptDialog, ARunCannotBeInterrupted) {
  writeFile(path("a.gif"), pictureBytes("gif"));
  frmEncrypt* dialog = open("a.gif");
  StateAtPrompt state(dialog);
  type(dialog->txtPassword, "password1");
  dialog->cmdAction->click();
  EXPECT_EQ(state.texts, QStringList{kEncrypted});
  EXPECT_EQ(state.anyEnabled, QList<bool>{false});
  EXPECT_EQ(state.closeDisabled, QList<bool>{true});
}
// Between the look at the target and the result taking its name, another program saves a
// file there: the run asks again instead of replacing it unasked.
TEST_F(EncryptDialog, AFileThatAppearsAtTheTargetDuringTheRunBringsTheQuestion) {
  // Both answers are tried in turn; the hook and the target are reset at the end of each pass.
  for (const PromptAnswer answer : {PromptAnswer::Cancel, PromptAnswer::Ok}) {
    SCOPED_TRACE(answer == PromptAnswer::Ok ? "Ok" : "Cancel");
    writeFile(path("a.bmp"), pictureBytes("bmp"));
    QStringList seenBeforePublish;
    // The hook runs before the result takes the target's name. On its first call it notes the
    // folder, and it writes the target only when none is there.
    CheckedFileWriterTesting::setBeforePublish([&](const QString& target) {
      if (seenBeforePublish.isEmpty()) seenBeforePublish = files();
      if (!QFileInfo::exists(target)) writeFile(target, "saved meanwhile");
    });
    prompts.answer(answer);
    const QStringList shown = run("a.bmp", "secret");
    // Up to the last moment, a stopped run would have left nothing in the folder.
    EXPECT_EQ(seenBeforePublish, QStringList{"a.bmp"});
    ASSERT_GE(shown.size(), 1);
    // The first box is the overwrite question caused by the file the hook wrote.
    EXPECT_TRUE(shown[0].endsWith("a.bmp1 already exists! Overwrite?"));
    // Ok replaces the hook's file with a result whose size is a multiple of 8; Cancel keeps it and
    // shows nothing more.
    if (answer == PromptAnswer::Ok) {
      EXPECT_EQ(shown, (QStringList{shown[0], kEncrypted}));
      EXPECT_EQ(readFile(path("a.bmp1")).size() % 8, 0);
    } else {
      EXPECT_EQ(shown, QStringList{shown[0]});
      EXPECT_EQ(readFile(path("a.bmp1")), "saved meanwhile");
    }
    EXPECT_EQ(files(), (QStringList{"a.bmp", "a.bmp1"}));
    CheckedFileWriterTesting::reset();
    QFile::remove(path("a.bmp1"));
  }
}

// A full disk fails the run with "Disk full" and leaves the older result as it was, for
// encryption and decryption alike; a decryption is not counted as a wrong password.
TEST_F(EncryptDialog, AFullDiskKeepsTheOldTargetAndReportsTheFailure) {
  // The first run makes a good a.gif1 to compare against; the writer then fails part way through
  // later writes.
  writeFile(path("a.gif"), pictureBytes("gif"));
  run("a.gif", "password1");
  const QByteArray encrypted = readFile(path("a.gif1"));
  ASSERT_FALSE(encrypted.isEmpty());
  writeFile(path("a.gif"), pictureBytes("gif"));
  CheckedFileWriterTesting::failWritesAfter(16);

  // Ok answers the overwrite question, so the second box is the failure report and no success box
  // follows.
  prompts.answer(PromptAnswer::Ok);
  QStringList shown = run("a.gif", "password1");
  EXPECT_EQ(shown.size(), 2);
  EXPECT_FALSE(shown.contains(kEncrypted));
  EXPECT_TRUE(shown.last().contains("(Error 61: Disk full)")) << shown.last().toStdString();
  EXPECT_EQ(readFile(path("a.gif1")), encrypted);

  // An existing a.gif brings the overwrite question for the decryption too; after the failure it
  // must still hold its older bytes, and the password count stays 0.
  writeFile(path("a.gif"), "older picture");
  prompts.answer(PromptAnswer::Ok);
  shown = run("a.gif1", "password1");
  EXPECT_EQ(dialogs.last()->wrongPasswords(), 0);
  EXPECT_FALSE(shown.contains(kDecrypted));
  EXPECT_TRUE(shown.last().contains("(Error 61: Disk full)")) << shown.last().toStdString();
  EXPECT_EQ(readFile(path("a.gif")), "older picture");
  EXPECT_EQ(files(), (QStringList{"a.gif", "a.gif1"}));
}

// A file large enough that its run lets events in several times.
QByteArray largePicture() { return pictureBytes("gif") + QByteArray(6 << 20, '\x2b'); }

// The program ended from outside while a run works on a large file: the run stops after the
// block in hand, writes nothing, touches no source and says nothing.
TEST_F(EncryptDialog, AnEndingFromOutsideStopsARunWithNothingWritten) {
  // A normal first run gives the encrypted bytes; then a decryption of big.gif1 and an encryption
  // of big.gif are each cut short by the ending.
  const QByteArray picture = largePicture();
  writeFile(path("big.gif"), picture);
  run("big.gif", "password1");
  const QByteArray encrypted = readFile(path("big.gif1"));
  ASSERT_FALSE(encrypted.isEmpty());
  QFile::remove(path("big.gif"));
  struct Case {
    const char* source;
    // bytes refers to encrypted or picture, both of which outlive the loop.
    const QByteArray& bytes;
  };
  for (const Case& c : {Case{"big.gif1", encrypted}, Case{"big.gif", picture}}) {
    SCOPED_TRACE(c.source);
    // Each pass starts with only its own source in the folder.
    for (const QString& name : files()) QFile::remove(path(name));
    writeFile(path(c.source), c.bytes);
    // Heard at the run's first turn of the events.
    QTimer::singleShot(0, [] { subRequestProgramEnd(); });
    run(c.source, "password1");
    EXPECT_TRUE(programEnding);
    EXPECT_EQ(files(), QStringList{c.source});
    // EXPECT_TRUE on == avoids printing both arrays of several megabytes when they differ.
    EXPECT_TRUE(readFile(path(c.source)) == c.bytes) << "the source was touched";
    ASSERT_TRUE(dialogs.last()) << "the window went under its handler";
    // The success path closes the window; the ending's exit steps are left to do it.
    EXPECT_TRUE(dialogs.last()->isVisible()) << "the run went on to its success";
    EXPECT_EQ(dialogs.last()->wrongPasswords(), 0);
    // Back to a program that runs: the request ended every loop until a main loop returns.
    programEnding = programEndRequested = false;
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // exec returns at the queued exit, so the loop is given its return before the next pass.
    QCoreApplication::exec();
  }
}

// What the user does while a run lets events in (the command again, Escape, the title bar's
// close) waits for the run: it goes on to its one result and box.
TEST_F(EncryptDialog, ClicksAndClosingDuringARunWaitForIt) {
  // The timer fires at the run's first turn of events, while no target and no box exist yet, as
  // heardDuringRun checks; the second click, Escape and close are all sent then.
  const QByteArray picture = largePicture();
  writeFile(path("big.gif"), picture);
  bool heardDuringRun = false;
  QTimer::singleShot(0, [&] {
    frmEncrypt* dialog = dialogs.last();
    heardDuringRun = !QFile::exists(path("big.gif1")) && prompts.count() == 0;
    dialog->cmdAction_Click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
    dialog->close();
  });
  // Exactly one success box comes, whatever was sent during the run.
  EXPECT_EQ(run("big.gif", "password1"), QStringList{kEncrypted});
  EXPECT_TRUE(heardDuringRun);
  ASSERT_TRUE(dialogs.last());
  EXPECT_FALSE(dialogs.last()->isVisible()) << "the run's own end closes the window";
  // deleteSource is off by default, so both files remain; the source is removed before decrypting
  // so that no overwrite question comes.
  EXPECT_EQ(files(), (QStringList{"big.gif", "big.gif1"}));
  QFile::remove(path("big.gif"));
  EXPECT_EQ(run("big.gif1", "password1"), QStringList{kDecrypted});
  EXPECT_TRUE(readFile(path("big.gif")) == picture);
}

}  // namespace
