/*
 * Holds one process-wide set of replaceable procedures, created with defaults on the first call to
 * hooks() and restored by resetHooks. The default clipboard-viewer Delete first tries the handler
 * of a loaded frmClipboard window. Otherwise it clears the clipboard and a temporary file itself,
 * asking first where the settings or the file's presence call for it.
 */
#include "mainwindow/MainServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

#include "core/AppStatus.h"
#include "core/ClipboardChecks.h"
#include "core/FormRegistry.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "pictures/PictureWindows.h"

namespace MainServices {

namespace {

// Runs a window's own handler when the real window provides it.
bool invokeOn(const QString& form, const char* handler) {
  // Returns false, running nothing, when no window of that form is loaded or its meta-object has
  // no argument-less method of that name. Otherwise the call runs at once in this thread, and its
  // success is returned.
  QWidget* window = FormRegistry::instance().loaded(form);
  if (!window || window->metaObject()->indexOfMethod(QByteArray(handler) + "()") < 0) return false;
  return QMetaObject::invokeMethod(window, handler, Qt::DirectConnection);
}

// The clipboard viewer's Delete as the exit needs it, until the viewer brings its own.
void defaultClipboardViewerDelete() {
  if (invokeOn(QStringLiteral("frmClipboard"), "cmdDelete_Click")) return;
  // With no picture on the clipboard, nothing is asked or cleared. When ConfirmDelCb is anything
  // other than "1", the clipboard is cleared without asking.
  if (fctClipboardHasPicture()) {
    bool empty = true;
    if (Settings.ConfirmDelCb == QLatin1String("1"))
      empty = msgBox(QStringLiteral("Clipboard is not empty. Delete clipboard content?"), PromptButtons::YesNo,
                     PromptIcon::Question) == PromptAnswer::Yes;
    if (empty) QGuiApplication::clipboard()->clear();
  }
  const QString tempFile = programFolder() + QStringLiteral("/tmpclpb08.tmp");
  // The temporary file is removed only after an explicit Yes.
  if (QFile::exists(tempFile) &&
      msgBox(QStringLiteral("Temporary clipboard file found. Delete file?"), PromptButtons::YesNo, PromptIcon::Question,
             TitleSuffix::None, PromptAnswer::No) == PromptAnswer::Yes)
    QFile::remove(tempFile);
}

Hooks makeDefaults() {
  Hooks h;
  h.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
  h.runModal = [](QDialog* dialog) { dialog->exec(); };
  h.quitApplication = [] { QCoreApplication::quit(); };
  h.clipboardViewerDelete = defaultClipboardViewerDelete;
  return h;
}

}  // namespace

Hooks& hooks() {
  // A function-local static built once on first use; every caller shares, and may overwrite, this
  // same instance.
  static Hooks instance = makeDefaults();
  return instance;
}

// Assigning fresh defaults drops any hook installed since.
void resetHooks() { hooks() = makeDefaults(); }

}  // namespace MainServices
