/*
 * Opens pictures in picture windows and handles the main window's Window menu.
 * subShowPictureWindow either rebuilds the default window through the form registry or, within the
 * PicWins limit and a free slot, builds a new frmImSmall through subShowPictureWindowNew. Both
 * paths fill the hidden window through fillPictureWindow and then call showAndRegister, which
 * records the window in the slot table only after it is shown. Failures in taking the picture are
 * held in an ErrorScope. registerPictureForms installs the factories these name lookups use, plus
 * two core hooks.
 */
#include "pictures/PictureWindows.h"

#include <QPointer>
#include <QTimer>

#include "core/AppError.h"
#include "core/CoreHooks.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PictureSources.h"
#include "pictures/PictureWindowSlots.h"
#include "pictures/frmImSmall.h"
#include "pictures/frmShowFS.h"

namespace {

const QString kDefaultPictureWindow = QStringLiteral("frmImSmall");

// The "Error:" wording is for the case where the count is below the limit yet no slot is free,
// meaning the count and the table disagree.
void showLimitMessage(bool countLostTrack) {
  msgBox((countLostTrack ? QStringLiteral("Error: You have already ") : QStringLiteral("You have already ")) +
             QString::number(intPicWinCount) + QStringLiteral(" windows open! Please close some of them."),
         PromptButtons::Ok, PromptIcon::Information, TitleSuffix::Warning);
}

// Fills a freshly loaded picture window (still hidden) with its picture, fitted and
// centred. A picture that cannot be taken leaves the window without one.
void fillPictureWindow(ErrorScope& scope, frmImSmall* window, bool maximized, const QString& source,
                       const PictureBoxControl* pictureBox, const ImageControl* image, const QString& fileName) {
  // A maximized window is shown maximized and hidden again at once. It takes the maximized
  // geometry before its box is read, and showAndRegister shows it for real later.
  if (maximized) {
    window->showMaximized();
    window->hide();
  } else {
    window->setWindowState(Qt::WindowNoState);
  }
  window->ImageBox()->setStretch(false);
  // A picture that cannot be taken is recorded in the scope, and the window goes on without one.
  // The sizes read below are then those of the empty box.
  scope.run([&] { window->ImageBox()->setPicture(takeSourcePicture(source, pictureBox, image, fileName)); });
  window->imXfix = window->ImageBox()->widthTwips();
  window->imYfix = window->ImageBox()->heightTwips();
  window->mnuShowSizeSub_Click(2);
  window->mnuShowSizeSub_Click(8);
}

void showAndRegister(frmImSmall* window, int slot) {
  window->subEnableObjects();
  window->show();
  // Registration comes last, after the window is visible.
  subSetPictureWindowSlot(slot, true, window);
}

}  // namespace

void subShowPictureWindow(bool pbitDefault, bool pbitMaximized, const QString& source,
                          const PictureBoxControl* pictureBox, const ImageControl* image, const QString& fileName) {
  subSetBusyCursor();
  if (!pbitDefault) {
    // If the setting does not parse, toInt gives 0, which refuses every new window.
    const int limit = Settings.PicWins.toInt();
    // With a limit of 5 and a count of 5, the plain message appears. With a count of 3 but slots 1
    // to 20 all taken, the "Error:" variant appears instead.
    if (intPicWinCount >= limit) {
      showLimitMessage(false);
    } else {
      const int slot = firstFreePictureWindowSlot();
      if (slot < 0)
        showLimitMessage(true);
      else
        subShowPictureWindowNew(slot, pbitMaximized, source, pictureBox, image, fileName);
    }
    // The cursor is reset on every branch of the limit check before returning.
    subSetDefaultCursor();
    return;
  }

  ErrorScope scope;
  // Unloading first and then asking for the form again gives a new default window for every
  // picture instead of reusing the old one.
  FormRegistry::instance().unload(kDefaultPictureWindow);
  auto* window = qobject_cast<frmImSmall*>(FormRegistry::instance().form(kDefaultPictureWindow));
  if (window) {
    window->hide();
    fillPictureWindow(scope, window, pbitMaximized, source, pictureBox, image, fileName);
    window->setWindowTitle(QStringLiteral("Default - Picture Window"));
    // Tag "0" marks the default slot, just as a new window's tag holds its own slot number.
    window->setTag(QStringLiteral("0"));
    showAndRegister(window, kDefaultPictureWindowSlot);
  }
  subSetDefaultCursor();
  // The default window leaves its failure to the caller.
  if (std::optional<AppError> failure = scope.take()) throw *failure;
}

void subShowPictureWindowNew(int slot, bool maximized, const QString& source, const PictureBoxControl* pictureBox,
                             const ImageControl* image, const QString& fileName) {
  ErrorScope scope;
  // The window is parented to the main window. The slot table refers to it only once
  // showAndRegister has run.
  auto* window = new frmImSmall(fctMainWindow());
  window->hide();
  fillPictureWindow(scope, window, maximized, source, pictureBox, image, fileName);
  window->setTag(QString::number(slot));
  // For slot 3 with PicWins 5, the title reads "No 3 - Picture Window (5)".
  window->setWindowTitle(QStringLiteral("No %1 - Picture Window (%2)").arg(slot).arg(Settings.PicWins));
  showAndRegister(window, slot);
}

void mnuWindowNEW_Click() {
  ErrorScope scope;
  // The clipboard is the source, with no controls and no file. Any AppError thrown on the way is
  // held by this scope.
  scope.run([] { subShowPictureWindow(false, false, QStringLiteral("cb"), nullptr, nullptr, QString()); });
}

void mnuWindowMINALL_Click() {
  // Windows come in slot order, slot 0 first.
  for (QObject* object : pictureWindowsInUse())
    if (auto* window = qobject_cast<QWidget*>(object)) window->showMinimized();
}

void mnuWindowCLOSEPWINS_Click() {
  ErrorScope scope;
  // Each window closes now and frees its own slot on the way.
  for (QObject* object : pictureWindowsInUse())
    if (auto* window = qobject_cast<QWidget*>(object)) scope.run([window] { window->close(); });
  // This still runs if a window's close failed, because each close runs on its own.
  scope.run([] { FormRegistry::instance().unload(QStringLiteral("frmShowFS")); });
  // Clears the table after the closes, which also covers any window whose close left its slot set.
  // The counter is not touched here.
  freeAllPictureWindowSlots();
}

void registerPictureForms() {
  FormRegistry& registry = FormRegistry::instance();
  registry.registerFactory(kDefaultPictureWindow, [] { return new frmImSmall(fctMainWindow()); });
  registry.registerFactory(QStringLiteral("frmShowFS"), [] { return new frmShowFS(fctMainWindow()); });
  // After a failure the fullscreen window closes; it is destroyed only once its modal loop
  // and whatever handler of it reported have returned.
  CoreHooks::setRecoveryStep(RecoveryStep::CloseFullscreen, [] {
    QWidget* fullscreen = FormRegistry::instance().loaded(QStringLiteral("frmShowFS"));
    if (!fullscreen) return;
    fullscreen->close();
    QTimer::singleShot(0, [closed = QPointer<QWidget>(fullscreen)] {
      // Unloads only if the same window is still the loaded frmShowFS and is still hidden. A
      // window reopened or replaced in the meantime is left alone.
      if (closed && FormRegistry::instance().loaded(QStringLiteral("frmShowFS")) == closed && !closed->isVisible())
        FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
    });
  });
  // The core's clipboard viewer refresh fits its picture through the views' own fit.
  CoreHooks::setLoadImageFit([](QWidget* image, const BoxSize& box, bool hide, const QString& source) {
    if (auto* control = qobject_cast<ImageControl*>(image)) {
      // A local copy, so the fit can change its box without touching the hook's const argument.
      BoxSize fitBox = box;
      subLoadImageFit(control, fitBox, hide, source, nullptr, QString());
    }
  });
}
