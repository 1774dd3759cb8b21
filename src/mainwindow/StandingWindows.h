#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The seven standing windows are plain widgets that the form registry creates by name;
// the main window wraps each in a frameless MDI child. Subsystems register their real
// windows first; what is still missing gets a named, empty placeholder of its designed
// size.
namespace StandingWindows {

// "frmToolbox", "frmToolboxFile", "frmFiletree", "frmClipboard", "frmShowLarge",
// "frmShowSmall", "frmShowDia".
const QStringList& names();

// Registers a placeholder for each standing window that has no factory yet.
void registerPlaceholders();

}  // namespace StandingWindows

// The main window's own forms (splash window) and placeholders for the dialogs it opens
// before their subsystems exist (the shortcuts dialog of the first run), then the standing
// window placeholders. Call after the subsystems have registered theirs.
void registerMainWindowForms();

// A control of a window by its name, without regard to case; control arrays by index as
// "Frame(3)" or "Frame_3". nullptr when the window has no such control.
QWidget* findControl(QWidget* window, const QString& name, int index = -1);
