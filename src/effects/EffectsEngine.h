#pragma once

#include <QString>
#include <functional>
#include <optional>

class QImage;
class MDIFormMain;

// The Visual Effects menu: one effect by keyword on the current view's picture, with one
// level of undo and redo.

// Applies the effect to the picture of the current view (strShowForm).
void subApplyEffect(const QString& pstrEffect);
// Empties the undo store and disables Undo and Redo.
void subClearUndoRedo();
void mnuEffectUndo_Click();
void mnuEffectRedo_Click();

// Whether Undo and Redo are on (the menu items follow).
bool fctUndoAvailable();
bool fctRedoAvailable();

// Connects the items of the main window's Visual Effects menu.
void connectEffectMenu(MDIFormMain& main);

// The two dialogs of the menu's effects. Each shows its dialog modally over the main window
// and leaves its answer in the dialog variables (GraficState.h); the resize dialog is given
// the picture for its preview. The dialogs install themselves here.
namespace EffectDialogs {
void setResizeDialog(std::function<void(const QImage& preview)> show);
void setColoriseDialog(std::function<void()> show);
// Shows the colorise dialog installed here, over the window that is modal at the moment.
void showColoriseDialog();
void reset();
}  // namespace EffectDialogs
