#include "mainwindow/StandingWindows.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/ErrorReporter.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/frmSplash.h"
#include "mainwindow/frmToolbox.h"
#include "mainwindow/frmToolboxFile.h"

namespace {

QString captionOf(const QString& form) {
  static const QHash<QString, QString> captions = {
      {QStringLiteral("frmToolbox"), QStringLiteral("Tool bar")},
      {QStringLiteral("frmToolboxFile"), QStringLiteral("Tool panel")},
      {QStringLiteral("frmFiletree"), QStringLiteral("File browser")},
      {QStringLiteral("frmClipboard"), QStringLiteral("Clipboard")},
      {QStringLiteral("frmShowLarge"), QStringLiteral("Large view")},
      {QStringLiteral("frmShowSmall"), QStringLiteral("Thumbnails")},
      {QStringLiteral("frmShowDia"), QStringLiteral("Slideshow")},
  };
  return captions.value(form);
}

QWidget* makePlaceholder(const QString& form) {
  auto* window = new QWidget;
  window->setObjectName(form);
  if (const auto design = WindowLayout::designOf(form))
    window->resize(WindowLayout::twipsToPixels(design->clientWidth), WindowLayout::twipsToPixels(design->clientHeight));
  auto* title = new QLabel(captionOf(form), window);
  title->setObjectName(QStringLiteral("lblTitle"));
  title->setAutoFillBackground(true);
  title->setBackgroundRole(QPalette::Mid);
  title->setGeometry(0, 0, window->width(), WindowLayout::twipsToPixels(225));
  title->setContentsMargins(4, 0, 0, 0);
  window->setAutoFillBackground(true);
  return window;
}

// The shortcuts dialog until the setup subsystem brings its own: the three boxes with the
// first run's ticks; OK and Cancel close it, Escape too.
class ShortcutsPlaceholder : public QDialog {
  Q_OBJECT
 public:
  ShortcutsPlaceholder() {
    setObjectName(QStringLiteral("frmShortcuts"));
    setWindowTitle(QStringLiteral("Shortcuts"));
    auto* layout = new QVBoxLayout(this);
    for (const char* caption : {"Startmenu Entry", "Desktop Shortcut", "Quick Launch Shortcut"}) {
      auto* box = new QCheckBox(QString::fromLatin1(caption), this);
      layout->addWidget(box);
      boxes_ << box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    subApplyOfficeBorder(buttons->button(QDialogButtonBox::Ok));
    subApplyOfficeBorder(buttons->button(QDialogButtonBox::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
  }

  // Enables each box whose target folder exists and, on a first run, ticks it. Quick
  // Launch has no folder on this desktop.
  Q_INVOKABLE void subHandleChecks(bool firstRun) {
    const QString folders[] = {QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
                               QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), QString()};
    for (int i = 0; i < boxes_.size(); ++i) {
      const bool exists = !folders[i].isEmpty() && QDir(folders[i]).exists();
      boxes_[i]->setEnabled(exists);
      boxes_[i]->setChecked(exists && firstRun);
    }
  }

 private:
  QList<QCheckBox*> boxes_;
};

}  // namespace

namespace StandingWindows {

const QStringList& names() {
  static const QStringList list = {
      QStringLiteral("frmToolbox"),   QStringLiteral("frmToolboxFile"), QStringLiteral("frmFiletree"),
      QStringLiteral("frmClipboard"), QStringLiteral("frmShowLarge"),   QStringLiteral("frmShowSmall"),
      QStringLiteral("frmShowDia"),
  };
  return list;
}

void registerPlaceholders() {
  FormRegistry& registry = FormRegistry::instance();
  for (const QString& form : names()) {
    if (registry.hasFactory(form)) continue;
    if (form == QLatin1String("frmClipboard")) {
      registry.registerFactory(form, [form] {
        subSetSplashStatus(QStringLiteral("Loading Clipboard..."));
        return makePlaceholder(form);
      });
    } else {
      registry.registerFactory(form, [form] { return makePlaceholder(form); });
    }
  }
}

}  // namespace StandingWindows

void registerMainWindowForms() {
  FormRegistry& registry = FormRegistry::instance();
  registry.registerFactory(QStringLiteral("frmSplash"), [] {
    return new frmSplash(FormRegistry::instance().loaded(QStringLiteral("MDIFormMain")));
  });
  if (!registry.hasFactory(QStringLiteral("frmShortcuts")))
    registry.registerFactory(QStringLiteral("frmShortcuts"), [] { return new ShortcutsPlaceholder; });
  registry.registerFactory(QStringLiteral("frmToolbox"), [] { return new frmToolbox; });
  registry.registerFactory(QStringLiteral("frmToolboxFile"), [] { return new frmToolboxFile; });
  StandingWindows::registerPlaceholders();
}

QWidget* findControl(QWidget* window, const QString& name, int index) {
  return fctFindControlAs<QWidget>(window, name, index);
}

#include "StandingWindows.moc"
