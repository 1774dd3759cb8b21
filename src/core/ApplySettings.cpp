/*
 * Pushes stored settings into windows that are already loaded: the browser's hidden-file flag, and
 * a view window's fit, fullscreen-fit and view-mode options. Each setting is its own ErrorScope
 * step, so a bad value does not stop the others. The last failure is reported once, when the
 * function returns. The view options come from a table keyed by form object name. Its member
 * pointers pick which three AppSettings texts to read.
 */
#include "core/ApplySettings.h"

#include <QAbstractButton>
#include <QMetaObject>
#include <QWidget>

#include "core/AppError.h"
#include "core/CoreHooks.h"
#include "core/Cursor.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "core/NumberText.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/SharedState.h"

namespace {

// One view window: its object name and the AppSettings members that hold its fit, fullscreen-fit
// and view-mode texts.
struct ViewOptions {
  const char* form;
  QString AppSettings::*fit;
  QString AppSettings::*full;
  QString AppSettings::*view;
};

constexpr ViewOptions kViewOptions[] = {
    {"frmClipboard", &AppSettings::CbAuto, &AppSettings::CbFull, &AppSettings::CbView},
    {"frmShowLarge", &AppSettings::LargeAuto, &AppSettings::LargeFull, &AppSettings::LargeView},
    {"frmShowSmall", &AppSettings::SmallAuto, &AppSettings::SmallFull, &AppSettings::SmallView},
    {"frmShowDia", &AppSettings::DiaAuto, &AppSettings::DiaFull, &AppSettings::DiaView},
};

// Does nothing when the lookup finds no button of that name.
void setChecked(QWidget* form, const char* control, bool checked) {
  if (auto* button = fctFindControlAs<QAbstractButton>(form, QString::fromLatin1(control))) button->setChecked(checked);
}

// A stored flag as a check box: "1" and "-1" tick it. Anything that is no flag clears it
// and fails afterwards.
void applyFlag(QWidget* form, const char* control, const QString& value) {
  setChecked(form, control, fctSettingFlagIsOn(value));
  if (!fctIsSettingFlag(value)) throw runtimeError(380);  // Invalid property value
}

}  // namespace

void subApplyShowHidden() {
  ErrorScope scope;
  QWidget* browser = FormRegistry::instance().loaded(QStringLiteral("frmFiletree"));
  if (!browser) return;
  // Read once, so all three controls get the same value.
  const bool show = fctSettingFlagIsOn(Settings.ShowHidden);
  for (const char* control : {"DirTree", "FileList", "FileList2"}) {
    // A control the browser lacks is skipped without failing.
    scope.run([&] {
      if (QObject* target = fctFindControl(browser, QString::fromLatin1(control)))
        target->setProperty("showHidden", show);
    });
  }
  scope.run([&] { CoreHooks::refreshFileList(QStringLiteral("refresh"), strSelFilePath, true); });
  scope.run([&] {
    // The click handler is invoked only when the browser's meta-object declares it, so a browser
    // without it is not an error.
    if (browser->metaObject()->indexOfMethod("subDirTreeClick()") >= 0)
      QMetaObject::invokeMethod(browser, "subDirTreeClick", Qt::DirectConnection);
  });
}

void subApplyPictureWindowOptions(QWidget* frmView) {
  if (!frmView) return;
  ErrorScope scope;
  // The busy cursor is undone at the end of the function. Each step catches its own failure, so
  // the loop always reaches that line.
  subSetBusyCursor();
  for (const ViewOptions& options : kViewOptions) {
    // Case-insensitive, so "FRMSHOWLARGE" matches too. A window not in the table only gets the
    // cursor change.
    if (frmView->objectName().compare(QLatin1String(options.form), Qt::CaseInsensitive) != 0) continue;
    const QString view = Settings.*options.view;
    scope.run([&] { applyFlag(frmView, "ChkPictIm", Settings.*options.fit); });
    scope.run([&] { applyFlag(frmView, "chkAutoSizeFs", Settings.*options.full); });
    scope.run([&] {
      // A view text of " 1 " is trimmed to 1 and checks OptNewWin, 0 checks OptDefWin, and any
      // other number, such as 2, checks optFS. A text that is no number fails with 13.
      const std::optional<double> mode = fctFiniteNumber(view.trimmed());
      if (!mode) throw runtimeError(13);  // Type mismatch
      setChecked(frmView, *mode == 0 ? "OptDefWin" : *mode == 1 ? "OptNewWin" : "optFS", true);
    });
  }
  subSetDefaultCursor();
}
