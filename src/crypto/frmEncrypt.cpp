/*
 * A dialog that encrypts a selected picture file with Blowfish or DES, or decrypts a file whose
 * name marks it as encrypted. subShowEncryptDialog checks the shared selection (strSelFileName,
 * strSelFolder, strSelFilePath) and opens the dialog modally. Form_Load reads that same selection
 * to choose the mode, algorithm and target name. cmdAction_Click builds the key from the password,
 * an optional salt and an optional transform, then runCrypt streams the source through the chosen
 * cipher into a CheckedFileWriter that gets its name only once complete. The source may then be
 * deleted after verification. The running_ flag blocks a second run, closing and done while a run
 * lets events through, and a third wrong decryption password closes the window.
 */
#include "crypto/frmEncrypt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <cerrno>
#include <optional>

#include "browser/BrowserProcedures.h"
#include "core/AnsiText.h"
#include "core/AppStatus.h"
#include "core/CheckedFileWrite.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PacedYield.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/ProgramEnding.h"
#include "core/ProgressBar.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/WindowHelpers.h"
#include "crypto/PasswordTransform.h"
#include "crypto/clsBlowfish.h"
#include "crypto/clsDES.h"

namespace {
// This name serves as both the object name and the registry key: subShowEncryptDialog unloads any
// dialog registered under it before opening a new one.
const QString kFormName = QStringLiteral("frmEncrypt");
constexpr int kShortPath = 40;
// txtPassword_Change enables the action button from 5 characters on, and the edit field accepts at
// most 20.
constexpr int kMinPassword = 5;
constexpr int kMaxPassword = 20;

QString pathInBrackets(const QString& path) {
  // The path is shortened to 50 characters and shown on its own line inside brackets.
  return QStringLiteral("\n[") + fctShortenText(path, 50) + QStringLiteral("]");
}

// Deletes a file for good (not to the trash), with the program's messages.
bool deleteFilePermanently(const QString& path) {
  // An empty path shows no message and simply returns false.
  if (path.isEmpty()) return false;
  if (fctHasFileAttribute(path, kAttrReadOnly)) {
    msgBox(QStringLiteral("File is write protected, cannot delete file!") + pathInBrackets(path), PromptButtons::Ok,
           PromptIcon::Information);
    return false;
  }
  // The return value of remove is not used. Success is judged by whether the path still exists
  // afterwards, so a file that was already gone counts as deleted.
  QFile::remove(path);
  if (!QFileInfo::exists(path)) return true;
  msgBox(QStringLiteral("Could not delete file, check file attributes and security settings.") + pathInBrackets(path),
         PromptButtons::Ok, PromptIcon::Information);
  return false;
}

QByteArray readFileBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as an empty array, not as an error.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}
}  // namespace

frmEncrypt::frmEncrypt(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(kFormName);
  subSetFixedDialogFrame(this);
  setWindowTitle(QStringLiteral("Encrypt File"));
  // Form_Load fills the controls, so they must exist before it runs.
  buildControls();
  Form_Load();
}

frmEncrypt::~frmEncrypt() { unloadOnce(); }

void frmEncrypt::buildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* algorithm = new QGroupBox(QStringLiteral("Algorithm"), this);
  auto* algorithmGrid = new QGridLayout(algorithm);
  auto* lblAlgorithm = new QLabel(QStringLiteral("Select Algorithm:"), algorithm);
  lblAlgorithm->setObjectName(QStringLiteral("lblAlgorithm"));
  cboAlgorithm = new QComboBox(algorithm);
  cboAlgorithm->setObjectName(QStringLiteral("cboAlgorithm"));
  cboAlgorithm->setToolTip(QStringLiteral("Select encryption algorithm"));
  cboAlgorithm->setMinimumWidth(260);
  algorithmGrid->addWidget(lblAlgorithm, 0, 0);
  algorithmGrid->addWidget(cboAlgorithm, 0, 1);
  layout->addWidget(algorithm);

  auto* password = new QGroupBox(QStringLiteral("Password"), this);
  auto* passwordGrid = new QGridLayout(password);
  auto* lblPassword = new QLabel(QStringLiteral("File Password:"), password);
  lblPassword->setObjectName(QStringLiteral("lblPassword"));
  txtPassword = new QLineEdit(password);
  txtPassword->setObjectName(QStringLiteral("txtPassword"));
  txtPassword->setMaxLength(kMaxPassword);
  txtPassword->setToolTip(QStringLiteral("Enter encryption password for selected file"));
  // Nothing outside this box may see or keep the password.
  txtPassword->setContextMenuPolicy(Qt::NoContextMenu);
  txtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
  // This filter routes focus events to eventFilter, which selects the whole password.
  txtPassword->installEventFilter(this);
  const auto check = [&](QCheckBox*& box, const char* name, const char* text, const char* tip, bool ticked) {
    box = new QCheckBox(QString::fromLatin1(text), password);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(QString::fromLatin1(tip));
    box->setChecked(ticked);
  };
  check(chkHidePassword, "chkHidePassword", "Hide Password", "Protect password", true);
  check(chkSecurePassword, "chkSecurePassword", "Advanced", "Advanced password for file", true);
  check(chkEncryptPassword, "chkEncryptPassword", "Encrypt Password", "Encrypt password for file", true);
  passwordGrid->addWidget(lblPassword, 0, 0);
  passwordGrid->addWidget(txtPassword, 0, 1, 1, 3);
  passwordGrid->addWidget(chkHidePassword, 1, 1);
  passwordGrid->addWidget(chkSecurePassword, 1, 2);
  passwordGrid->addWidget(chkEncryptPassword, 1, 3);
  layout->addWidget(password);

  auto* info = new QGroupBox(QStringLiteral("File Information"), this);
  auto* infoGrid = new QGridLayout(info);
  const auto label = [&](const char* name, const char* text, const char* tip) {
    auto* l = new QLabel(QString::fromLatin1(text), info);
    l->setObjectName(QString::fromLatin1(name));
    if (tip) l->setToolTip(QString::fromLatin1(tip));
    return l;
  };
  lblSourceC = label("lblSourceC", "Source File:", nullptr);
  lblSource = label("lblSource", "<file>", "Source file");
  lblTargetC = label("lblTargetC", "Target File:", nullptr);
  lblTarget = label("lblTarget", "<file>", "Destination file");
  QLabel* lblSizeC = label("lblSizeC", "Size:", nullptr);
  lblSize = label("lblSize", "<not available>", "Filesize");
  QLabel* lblProgressC = label("lblProgressC", "Progress:", nullptr);
  QFont bold = lblProgressC->font();
  bold.setBold(true);
  lblProgressC->setFont(bold);
  prgCrypt = new ProgressBar(info);
  prgCrypt->setObjectName(QStringLiteral("prgCrypt"));
  prgCrypt->setToolTip(QStringLiteral("Progress"));
  chkSource = new QCheckBox(QStringLiteral("Delete Sourcefile"), info);
  chkSource->setObjectName(QStringLiteral("chkSource"));
  chkSource->setToolTip(QStringLiteral("Delete sourcefile afterwards"));
  infoGrid->addWidget(lblSourceC, 0, 0);
  infoGrid->addWidget(lblSource, 0, 1);
  infoGrid->addWidget(lblTargetC, 1, 0);
  infoGrid->addWidget(lblTarget, 1, 1);
  infoGrid->addWidget(lblSizeC, 2, 0);
  infoGrid->addWidget(lblSize, 2, 1);
  infoGrid->addWidget(lblProgressC, 3, 0);
  infoGrid->addWidget(prgCrypt, 3, 1);
  infoGrid->addWidget(chkSource, 4, 1);
  layout->addWidget(info);

  auto* buttons = new QHBoxLayout;
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdAction = new QPushButton(QStringLiteral("&Action"), this);
  cmdAction->setObjectName(QStringLiteral("cmdAction"));
  cmdAction->setEnabled(false);
  cmdAction->setDefault(true);
  subSetCommandButtonSize(cmdCancel);
  subSetCommandButtonSize(cmdAction);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  buttons->addWidget(cmdAction);
  layout->addLayout(buttons);

  // currentIndexChanged already fires during Form_Load's addItem and setCurrentIndex.
  // cboAlgorithm_Click guards against that.
  connect(cboAlgorithm, &QComboBox::currentIndexChanged, this, [this] { cboAlgorithm_Click(); });
  connect(txtPassword, &QLineEdit::textChanged, this, [this] { txtPassword_Change(); });
  connect(chkHidePassword, &QCheckBox::toggled, this, [this] { chkHidePassword_Click(); });
  connect(cmdAction, &QPushButton::clicked, this, [this] { cmdAction_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // The boxes were ticked before any connection existed, so the initial echo mode is applied by
  // hand.
  chkHidePassword_Click();
}

void frmEncrypt::Form_Load() {
  ErrorScope scope;
  scope.run([&] {
    // Each new window starts the wrong-password count from zero.
    intWrongPasswords = 0;
    subSetAppStatus(true, windowTitle());
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
    cboAlgorithm->addItem(QStringLiteral("Blowfish"));
    cboAlgorithm->addItem(QStringLiteral("DES (Data Encryption Standard)"));
    // The index is cast to CryptAlgorithm throughout, so the order of the items added above must
    // match that enum's values.
    cboAlgorithm->setCurrentIndex(static_cast<int>(CryptAlgorithm::DES));
    EncryptBlowfish = std::make_shared<clsBlowfish>();
    EncryptDES = std::make_shared<clsDES>();
    // The ciphers live behind shared pointers and may report progress after the window is gone.
    // The QPointer makes such calls do nothing.
    const auto toBar = [self = QPointer<frmEncrypt>(this)](int percent) {
      if (self) self->prgCrypt->setPosition(percent);
    };
    EncryptBlowfish->Progress = toBar;
    EncryptDES->Progress = toBar;
    subApplyOfficeBorder(txtPassword);
    subApplyOfficeBorder(cmdAction);
    subApplyOfficeBorder(cmdCancel);

    // Without a full selection the password stays disabled, so the action button can never become
    // enabled.
    if (strSelFileName.isEmpty() || strSelFolder.isEmpty() || strSelFilePath.isEmpty()) {
      txtPassword->setEnabled(false);
      strSourceFile.clear();
      strTargetFile.clear();
      bitDecrypt = false;
      return;
    }
    strSourceFile = strSelFilePath;
    if (fctIsEncryptedPictureFile(strSelFileName)) {
      bitDecrypt = true;
      setWindowTitle(QStringLiteral("Decrypt File"));
      cmdAction->setText(QStringLiteral("&Decrypt"));
      // In decrypt mode the algorithm comes from the file name and is locked, so the user cannot
      // pick the wrong cipher.
      cboAlgorithm->setCurrentIndex(static_cast<int>(fctAlgorithmOfEncryptedFile(strSelFileName)));
      cboAlgorithm->setEnabled(false);
      strTargetFile = fctDecryptTargetFile(strSelFilePath);
      lblSourceC->setText(QStringLiteral("Encrypted File:"));
      lblTargetC->setText(QStringLiteral("Decrypt to File:"));
    } else {
      bitDecrypt = false;
      setWindowTitle(QStringLiteral("Encrypt File"));
      cmdAction->setText(QStringLiteral("&Encrypt"));
      strTargetFile =
          fctEncryptTargetFile(strSelFolder, strSelFileName, static_cast<CryptAlgorithm>(cboAlgorithm->currentIndex()));
      lblSourceC->setText(QStringLiteral("Original File:"));
      lblTargetC->setText(QStringLiteral("Encrypt to File:"));
    }
    lblSource->setText(fctShortenText(strSourceFile, kShortPath));
    lblTarget->setText(fctShortenText(strTargetFile, kShortPath));
    lblSize->setText(fctFormatByteCount(QFileInfo(strSourceFile).size()));
    // The password is what the user comes to type: the dialog opens with it in hand.
    txtPassword->setFocus();
  });
}

void frmEncrypt::cboAlgorithm_Click() {
  // While loading, the default choice comes before there is a target to rename.
  if (bitDecrypt || strTargetFile.isEmpty()) return;
  // Switching algorithm in encrypt mode rewrites only the algorithm digit of the target name.
  strTargetFile = fctReplaceAlgorithmDigit(strTargetFile, static_cast<CryptAlgorithm>(cboAlgorithm->currentIndex()));
  lblTarget->setText(fctShortenText(strTargetFile, kShortPath));
}

// The button is enabled at 5 characters or more: 4 characters leave it disabled.
void frmEncrypt::txtPassword_Change() { cmdAction->setEnabled(txtPassword->text().size() >= kMinPassword); }

void frmEncrypt::chkHidePassword_Click() {
  // The mask character is "#", as the program has always shown it.
  txtPassword->setEchoMode(chkHidePassword->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
  txtPassword->setStyleSheet(chkHidePassword->isChecked() ? QStringLiteral("lineedit-password-character: 35;")
                                                          : QString());
}

bool frmEncrypt::eventFilter(QObject* watched, QEvent* event) {
  // Selecting everything on focus makes new typing replace the old password. The event is passed
  // on and not consumed.
  if (watched == txtPassword && event->type() == QEvent::FocusIn) subSelectAllText(txtPassword);
  return QDialog::eventFilter(watched, event);
}

void frmEncrypt::subEnableControls(bool pbitEnabled) {
  if (pbitEnabled)
    subEnableCloseButton(this);
  else
    subDisableCloseButton(this);
  prgCrypt->setVisible(false);
  // The bar's position is reset whenever controls are enabled or disabled.
  prgCrypt->setPosition(-1);
  prgCrypt->setVisible(true);
  // This also enables cmdAction, which is why a failed run disables it again afterwards.
  for (QWidget* control : std::initializer_list<QWidget*>{cboAlgorithm, txtPassword, chkHidePassword, chkSecurePassword,
                                                          chkEncryptPassword, chkSource, cmdCancel, cmdAction})
    control->setEnabled(pbitEnabled);
}

// The key is the password bytes followed by Settings.CryptSalt when Advanced is ticked, then
// passed through fctCryptPassword when Encrypt Password is ticked. The intermediate buffers are
// wiped. Decryption yields the same key only with the same password and the same two box states
// used to encrypt.
QByteArray frmEncrypt::keyText() const {
  QByteArray password = fctTextToAnsi(txtPassword->text());
  QByteArray salt = chkSecurePassword->isChecked() ? fctTextToAnsi(Settings.CryptSalt) : QByteArray();
  QByteArray key;
  key.reserve(password.size() + salt.size());
  key.append(password).append(salt);
  subWipeBytes(password);
  subWipeBytes(salt);
  if (chkEncryptPassword->isChecked()) {
    QByteArray transformed = fctCryptPassword(key, true);
    subWipeBytes(key);
    return transformed;
  }
  return key;
}

bool frmEncrypt::passwordFitsKey() const {
  // A character without a byte would become "?", and every such password of one length
  // would be one key. Decrypting still takes it that way: a file made so earlier opens with
  // the password it was made with.
  if (bitDecrypt) return true;
  const QString character = fctFirstNonAnsiCharacter(txtPassword->text());
  // An empty result means every character of the password converts.
  if (character.isEmpty()) return true;
  msgBox(QStringLiteral("The password cannot hold the character \"%1\": an encrypted file keeps its password in "
                        "the Western European character set (Windows-1252) only. Please choose a password of "
                        "Latin letters, digits and signs.")
             .arg(character),
         PromptButtons::Ok, PromptIcon::Information);
  return false;
}

void frmEncrypt::cmdAction_Click() {
  // The run lets events in; a click that waited among them starts no second run inside it.
  if (running_) return;
  if (!passwordFitsKey()) {
    // As after any run that did not succeed: typing again enables the button.
    txtPassword->setFocus();
    cmdAction->setEnabled(false);
    return;
  }
  // The run processes events and may destroy the window, so this pointer is checked before any
  // member is touched afterwards.
  const QPointer<frmEncrypt> self(this);
  running_ = true;
  subEnableControls(false);
  // An error is caught here and shown only after the controls and cursor are restored.
  std::optional<AppError> failure;
  bool success = false;
  QByteArray key;
  try {
    key = keyText();
    // An empty key skips the run and ends like a failed run, without counting as a wrong password.
    if (!key.isEmpty()) success = runCrypt(key, self);
  } catch (...) {
    failure = ErrorScope::currentAsAppError();
  }
  // The key is wiped before any early return.
  subWipeBytes(key);
  // If the window is gone, running_ is not reset, because the object no longer exists.
  if (!self) return;
  running_ = false;
  // Ended from outside: nothing more is refreshed, asked or said; the exit steps close the
  // window once this handler has returned.
  if (programEnding) {
    subSetDefaultCursor();
    return;
  }

  // The common end of every run.
  subEnableControls(true);
  subSetDefaultCursor();
  if (success) {
    // On success the file list moves to the new file and the window closes.
    subRefreshFileList(QStringLiteral("encrypt"), strTargetFile, false);
    cmdCancel_Click();
  } else {
    txtPassword->setFocus();
    cmdAction->setEnabled(false);
    // The count rises only on failed decryptions, so > 2 means the third wrong password.
    if (intWrongPasswords > 2) {
      msgBox(QStringLiteral("The security only allows three wrong passwords. Please reopen the window."),
             PromptButtons::Ok, PromptIcon::Critical);
      subRefreshFileList(QStringLiteral("encrypt"), strSourceFile, false);
      cmdCancel_Click();
    }
  }
  if (failure) subShowError(*failure);
}

// Returns true only when the result was committed and the success message shown. A missing source
// or a disk failure is thrown to cmdAction_Click, and a refused overwrite returns false.
bool frmEncrypt::runCrypt(const QByteArray& key, const QPointer<frmEncrypt>& self) {
  const auto overwriteAllowed = [this] {
    const QString question = QStringLiteral("WARNING:\n") + fctShortenText(strTargetFile, kShortPath) +
                             QStringLiteral(" already exists! Overwrite?");
    return msgBox(question, PromptButtons::OkCancel, PromptIcon::Warning, TitleSuffix::Warning, PromptAnswer::Cancel) ==
           PromptAnswer::Ok;
  };
  bool replace = false;
  // The overwrite question comes before any work. A refusal returns false and counts no wrong
  // password.
  if (fctFileExists(strTargetFile)) {
    if (!overwriteAllowed()) return false;
    replace = true;
  }
  // A missing source is thrown as a runtime error that cmdAction_Click reports.
  if (!fctFileExists(strSourceFile)) throw runtimeError(53);

  // The result has no name until it is whole, so a run that is stopped leaves nothing behind.
  CheckedFileWriter result(strTargetFile);
  subSetBusyCursor();
  // Holding its own reference keeps the cipher alive for the run even if the window, and with it
  // EncryptBlowfish or EncryptDES, is destroyed while events run.
  const std::shared_ptr<clsCryptContainer> held =
      cboAlgorithm->currentIndex() == static_cast<int>(CryptAlgorithm::Blowfish)
          ? std::shared_ptr<clsCryptContainer>(EncryptBlowfish)
          : std::shared_ptr<clsCryptContainer>(EncryptDES);
  clsCryptContainer& cipher = *held;
  // A large file takes seconds: the events run now and then, so the program's ending is heard
  // and stops the run after the block in hand. The window may go with that ending.
  PacedYield pace;
  // self is captured by value, so the check still works after the window is gone.
  cipher.StopRequested = [&pace, self] { return pace.endingAsked() || !self; };
  // The hook is cleared on every exit, so the cipher, which outlives this call, never calls a
  // lambda that refers to the finished pace.
  const auto unhook = qScopeGuard([&cipher] { cipher.StopRequested = nullptr; });
  try {
    if (bitDecrypt)
      cipher.DecryptFile(strSourceFile, result, key);
    else
      cipher.EncryptFile(strSourceFile, result, key);
  } catch (const CryptRunStopped&) {
    // Nothing was written; the window is not touched, it may be gone.
    subSetDefaultCursor();
    return false;
  } catch (...) {
    subSetDefaultCursor();
    // Any other failure while decrypting is taken to be a wrong password and is counted.
    if (result.error() != 0) throw;  // the disk failed, not the password
    if (bitDecrypt) {
      msgBox(QStringLiteral("File decryption not successful, please check password!"), PromptButtons::Ok,
             PromptIcon::Information);
      ++intWrongPasswords;
    } else {
      msgBox(QStringLiteral("File encryption not successful!"), PromptButtons::Ok, PromptIcon::Information);
    }
    return false;
  }
  // The free name seen at the start is taken in the same step as the result gets it; a file
  // that appeared there meanwhile is replaced only when the user says so.
  while (!result.commit(replace ? CheckedFileWriter::Publish::Replace : CheckedFileWriter::Publish::NoReplace)) {
    subSetDefaultCursor();
    // Any error other than an existing file is thrown, as is an existing file when replacing was
    // already allowed.
    if (result.error() != EEXIST || replace) throw result.failure();
    // The name was taken after the run: the user is asked again, and a refusal returns false.
    if (!overwriteAllowed()) return false;
    replace = true;
    subSetBusyCursor();
  }
  subSetDefaultCursor();
  // The source is deleted only when the check passes; otherwise it stays with a message.
  if (chkSource->isChecked()) deleteSourceIfVerified(cipher, key, strTargetFile);
  // The result is whole; an ending heard meanwhile hears of it no more.
  if (!self || programEnding) return false;
  msgBox(bitDecrypt ? QStringLiteral("File decryption successfully completed!")
                    : QStringLiteral("File encryption successfully completed!"),
         PromptButtons::Ok, PromptIcon::Information);
  return true;
}

// After a decryption, only the result's header is checked. After an encryption, the result is
// decrypted again in memory and must equal the source byte for byte.
void frmEncrypt::deleteSourceIfVerified(clsCryptContainer& cipher, const QByteArray& key, const QString& result) {
  bool verified = false;
  if (bitDecrypt) {
    // The decryption passed the size and fill checks; a picture type that tells itself
    // by its first bytes must tell the right one.
    const QString expected = fctExpectedHeaderType(result);
    // An empty expected type means the format cannot be told by its header, so the file counts as
    // verified. Otherwise the first three bytes must name that type.
    verified = expected.isEmpty() || fctFileTypeOfHeader(readFileBytes(result).left(3)) == expected;
  } else {
    // The encrypted file must give the source back before the source may go.
    QByteArray bytes = readFileBytes(result);
    // Progress is detached so the check does not move the bar, and it is restored on each way out.
    const auto progress = std::exchange(cipher.Progress, nullptr);
    try {
      cipher.DecryptByte(bytes, key);
      verified = bytes == readFileBytes(strSourceFile);
    } catch (const AppError&) {
      verified = false;
    } catch (const CryptRunStopped&) {
      // The ending stopped the check: the source stays, and the window may be gone.
      cipher.Progress = progress;
      return;
    }
    cipher.Progress = progress;
  }
  if (verified) {
    deleteFilePermanently(strSourceFile);
    return;
  }
  msgBox(QStringLiteral("The source file was kept: the result could not be verified.") + pathInBrackets(strSourceFile),
         PromptButtons::Ok, PromptIcon::Information);
}

void frmEncrypt::closeEvent(QCloseEvent* event) {
  // A close attempt during a run is ignored.
  if (running_) {
    event->ignore();
    return;
  }
  UnloadingDialog::closeEvent(event);
}

void frmEncrypt::done(int result) {
  // A done call during a run, for example from reject, does nothing, so the dialog cannot end in
  // the middle of a run.
  if (running_) return;
  UnloadingDialog::done(result);
}

void frmEncrypt::cmdCancel_Click() {
  reject();
  // After closing, focus returns to the main window if there is one.
  if (QWidget* main = fctMainWindow()) main->setFocus();
}

void frmEncrypt::Form_Unload() {
  // The password never outlives the window.
  txtPassword->clear();
  // Clearing the app status here undoes what Form_Load set.
  subSetAppStatus(false, QString());
}

void subShowEncryptDialog() {
  ErrorScope scope;
  scope.run([&] {
    // Only a single selected file with a picture extension, and a full selection, opens the
    // dialog.
    if (!fctCheckSingleFileSelected(true)) return;
    QString extension = fctGetExtension(strSelFileName, true, true);
    if (!fctIsPictureExtension(extension, false, true, false)) return;
    if (strSelFileName.isEmpty() || strSelFolder.isEmpty() || strSelFilePath.isEmpty()) return;
    // Any earlier instance is unloaded first, so only one dialog is registered under kFormName.
    FormRegistry::instance().unload(kFormName);
    auto* dialog = new frmEncrypt(fctMainWindow());
    // The dialog deletes itself when closed and blocks the whole application while open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    FormRegistry::instance().adopt(kFormName, dialog);
    runModal(dialog);
  });
}
