#include "core/FormCalls.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QStatusBar>

#include "core/FormRegistry.h"

namespace {

bool hasHandler(QWidget* window, const char* signature) {
  return window && window->metaObject()->indexOfMethod(signature) >= 0;
}

ModalRunner& modalRunner() {
  static ModalRunner runner;
  return runner;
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
  else if (window)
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
  if (modalRunner())
    modalRunner()(dialog);
  else
    dialog->exec();
}

void setModalRunner(ModalRunner runner) { modalRunner() = std::move(runner); }
