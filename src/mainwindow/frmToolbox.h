#pragma once

#include <QWidget>

class ProgressBar;
class QLabel;
class QToolButton;

// The tool bar along the top of the main window: the three view switches, the folder
// grid, Paintbrush, the two custom applications and the main progress bar.
class frmToolbox : public QWidget {
  Q_OBJECT
 public:
  explicit frmToolbox(QWidget* parent = nullptr);

  Q_INVOKABLE void cmdShowLarge_Click();
  Q_INVOKABLE void cmdShowSmall_Click();
  Q_INVOKABLE void cmdShowDia_Click();
  Q_INVOKABLE void cmdShowFolder_Click();
  Q_INVOKABLE void cmdShowPbrush_Click();
  Q_INVOKABLE void cmdShowC_Click();
  Q_INVOKABLE void cmdShowC2_Click();

  QToolButton* button(const QString& name) const;
  ProgressBar* prgMain() const { return prgMain_; }
  QWidget* picFocus() const { return picFocus_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* addButton(const char* name, int left, const char* tip);

  QList<QToolButton*> buttons_;
  QWidget* picFocus_;
  ProgressBar* prgMain_;
};

// The buttons' icons and tool tips and the five menu items of each custom application,
// from the settings.
void subRefreshCustomAppButtons();
// Opens the selected picture with the first (false) or second (true) custom application.
void subOpenFileWithCustomApp(bool pbitSecondApp);
// The icon standing for a program file, 32 by 32; null when there is none.
QIcon fctProgramIcon(const QString& path);
// The picture of a custom-application button without a usable application.
QIcon noApplicationIcon();
