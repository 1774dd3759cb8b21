#pragma once

#include <QPointer>
#include <memory>

#include "core/UnloadingDialog.h"
#include "crypto/EncryptNaming.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ProgressBar;
class clsBlowfish;
class clsDES;
class clsCryptContainer;

// The encrypt and decrypt dialog for the file selected in the browser. The selected name
// decides the mode: an encrypted picture tag decrypts, any other picture encrypts. The
// cipher writes into a file of the folder that has no name yet, which takes the target's
// name only once the result is complete (and, before the source may be deleted, verified).
// A file that appears at the target during the run brings the overwrite question again.
class frmEncrypt : public UnloadingDialog {
  Q_OBJECT
 public:
  explicit frmEncrypt(QWidget* owner = nullptr);
  ~frmEncrypt() override;

  QComboBox* cboAlgorithm = nullptr;
  QLineEdit* txtPassword = nullptr;
  QCheckBox* chkHidePassword = nullptr;
  QCheckBox* chkSecurePassword = nullptr;
  QCheckBox* chkEncryptPassword = nullptr;
  QCheckBox* chkSource = nullptr;
  QLabel* lblSourceC = nullptr;
  QLabel* lblSource = nullptr;
  QLabel* lblTargetC = nullptr;
  QLabel* lblTarget = nullptr;
  QLabel* lblSize = nullptr;
  ProgressBar* prgCrypt = nullptr;
  QPushButton* cmdAction = nullptr;
  QPushButton* cmdCancel = nullptr;

  QString sourceFile() const { return strSourceFile; }
  QString targetFile() const { return strTargetFile; }
  bool decryptMode() const { return bitDecrypt; }
  int wrongPasswords() const { return intWrongPasswords; }

  void cmdAction_Click();
  void cmdCancel_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Form_Unload() override;
  // While a run works the window stays: Escape and the title bar cannot end it under the run.
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void buildControls();
  void Form_Load();
  void cboAlgorithm_Click();
  void txtPassword_Change();
  void chkHidePassword_Click();
  void subEnableControls(bool pbitEnabled);
  // The key bytes of the password and the two options.
  QByteArray keyText() const;
  // False, after saying why, when a new file would get a password the key bytes cannot hold.
  bool passwordFitsKey() const;
  // Steps of one run; true when the target was written. Throws what the run reports. The
  // window may be gone when it returns (the program's ending unloads it while the run lets
  // events in): the caller looks at its own pointer before it touches the window again.
  bool runCrypt(const QByteArray& key, const QPointer<frmEncrypt>& self);
  // Deletes the source once the result is known to be good.
  void deleteSourceIfVerified(clsCryptContainer& cipher, const QByteArray& key, const QString& result);

  QString strSourceFile;
  QString strTargetFile;
  bool bitDecrypt = false;
  int intWrongPasswords = 0;
  bool running_ = false;
  // Shared with a run in progress, which keeps its cipher should the window go meanwhile.
  std::shared_ptr<clsBlowfish> EncryptBlowfish;
  std::shared_ptr<clsDES> EncryptDES;
};

// The one opener: exactly one existing picture file (plain or encrypted) selected, then a
// fresh dialog, modal over the main window.
void subShowEncryptDialog();
