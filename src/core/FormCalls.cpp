#include "core/FormCalls.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QStatusBar>

#include "core/FormRegistry.h"
#include "core/ProgramEnding.h"

namespace {

bool hasHandler(QWidget* window, const char* signature) {
  return window && window->metaObject()->indexOfMethod(signature) >= 0;
}

ModalRunner& modalRunner() {
  static ModalRunner runner;
  return runner;
}

// A dialog that is not run to its end goes as a cancelled one: rejected, hidden, and, like
// exec() does it, deleted when it is one that goes when it closes.
void closeUnopened(QDialog* dialog) {
  dialog->setResult(QDialog::Rejected);
  dialog->hide();
  if (dialog->testAttribute(Qt::WA_DeleteOnClose)) delete dialog;
}

QWidget* frameOf(QWidget* window) {
  for (QWidget* up = window ? window->parentWidget() : nullptr; up; up = up->parentWidget())
    if (qobject_cast<QMdiSubWindow*>(up)) return up;
  return window;
}

}  // namespace

bool runFormHandler(const QString& form, const char* handler) {
  FormRegistry& registry = FormRegistry::instance();
  if (!registry.isLoaded(form) && !registry.hasFactory(form)) return false;
  QWidget* window = registry.form(form);
  if (!hasHandler(window, QByteArray(handler) + "()")) return false;
  return QMetaObject::invokeMethod(window, handler, Qt::DirectConnection);
}

bool runFormHandler(const QString& form, const char* handler, int index) {
  FormRegistry& registry = FormRegistry::instance();
  if (!registry.isLoaded(form) && !registry.hasFactory(form)) return false;
  QWidget* window = registry.form(form);
  if (!hasHandler(window, QByteArray(handler) + "(int)")) return false;
  return QMetaObject::invokeMethod(window, handler, Qt::DirectConnection, Q_ARG(int, index));
}

bool runLoadedFormHandler(const QString& form, const char* handler) {
  QWidget* window = FormRegistry::instance().loaded(form);
  if (!hasHandler(window, QByteArray(handler) + "()")) return false;
  return QMetaObject::invokeMethod(window, handler, Qt::DirectConnection);
}

void showFreshDialog(const QString& form, const std::function<QDialog*(QWidget* owner)>& make) {
  FormRegistry& registry = FormRegistry::instance();
  registry.unload(form);
  // A dialog asked for by another modal dialog belongs to it, so it stays in front of it.
  QWidget* modal = QApplication::activeModalWidget();
  QDialog* dialog = make(modal ? modal : registry.loaded(QStringLiteral("MDIFormMain")));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  registry.adopt(form, dialog);
  runModal(dialog);
}

void showFormModal(const QString& form, bool fresh) {
  FormRegistry& registry = FormRegistry::instance();
  if (fresh) registry.unload(form);
  if (!registry.hasFactory(form) && !registry.isLoaded(form)) return;
  QWidget* window = registry.form(form);
  if (auto* dialog = qobject_cast<QDialog*>(window))
    runModal(dialog);
  else if (window && !programEndRequested)
    window->show();
}

void setStandingVisible(const QString& form, bool visible, bool raise) {
  QWidget* window = FormRegistry::instance().loaded(form);
  if (!window) return;
  QWidget* frame = frameOf(window);
  if (visible) {
    window->show();
    frame->show();
  } else {
    frame->hide();
  }
  if (raise) frame->raise();
}

bool standingVisible(const QString& form) {
  QWidget* window = FormRegistry::instance().loaded(form);
  if (!window) return false;
  QWidget* frame = frameOf(window);
  return frame->isVisibleTo(frame->parentWidget() ? frame->parentWidget() : frame) && !window->isHidden();
}

QWidget* mainWindowWidget() { return fctMainWindow(); }

QAction* menuItemOf(QWidget* window, const QString& name) {
  if (!window || name.isEmpty()) return nullptr;
  if (auto* exact = window->findChild<QAction*>(name)) return exact;
  for (QAction* action : window->findChildren<QAction*>())
    if (action->objectName().compare(name, Qt::CaseInsensitive) == 0) return action;
  return nullptr;
}

QAction* mainMenuItem(const QString& name) { return menuItemOf(mainWindowWidget(), name); }

QStatusBar* mainStatusBar() {
  QWidget* main = mainWindowWidget();
  return main ? main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void runModal(QDialog* dialog) {
  // Once the program is ended from outside, nobody would see or answer the window: it is
  // closed unopened, as if cancelled, so the caller goes on as after a Cancel.
  if (programEndRequested) {
    closeUnopened(dialog);
    return;
  }
  if (modalRunner()) {
    modalRunner()(dialog);
    return;
  }
  const QPointer<QDialog> running(dialog);
  dialog->exec();
  // The ending quits the window's loop without closing it; it must not stand there until the
  // exit steps unload it.
  if (running && programEndRequested) closeUnopened(running);
}

void setModalRunner(ModalRunner runner) { modalRunner() = std::move(runner); }
