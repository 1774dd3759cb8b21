#pragma once

#include <QString>
#include <functional>

class QAction;
class QStatusBar;
class QDialog;
class QWidget;

// Windows run each other's public handlers by the window's name, as the menus always have.
// A window that is not built yet, or lacks the handler, is passed over quietly.

// Runs `handler` of the window, loading the window first. False when it could not run.
bool runFormHandler(const QString& form, const char* handler);
bool runFormHandler(const QString& form, const char* handler, int index);
// Only when the window is loaded already.
bool runLoadedFormHandler(const QString& form, const char* handler);

// Unloads the window when `fresh`, then shows it: modally with the main window as owner
// for a dialog, as it is otherwise. Nothing for a window without a factory.
void showFormModal(const QString& form, bool fresh);
// Unloads the window of that name, makes a new one over the main window, registers it
// under the name and shows it modally; it is deleted when it closes.
void showFreshDialog(const QString& form, const std::function<QDialog*(QWidget* owner)>& make);

// A standing window shown or hidden with its frame in the main window; raised when asked.
void setStandingVisible(const QString& form, bool visible, bool raise = false);
bool standingVisible(const QString& form);

// An item of the main window's menus, found by its object name without regard to case;
// nullptr without a main window.
QAction* mainMenuItem(const QString& name);
// The same for the menus of any window.
QAction* menuItemOf(QWidget* window, const QString& name);
// The main window.
QWidget* mainWindowWidget();
// The main window's status bar; nullptr without a main window or without a status bar.
QStatusBar* mainStatusBar();

// Runs a modal dialog to its end: exec(), unless a test has put its own runner in place.
void runModal(QDialog* dialog);
using ModalRunner = std::function<void(QDialog*)>;
// An empty runner puts exec() back.
void setModalRunner(ModalRunner runner);
