#pragma once

#include <QString>
#include <functional>
#include <optional>

class QImage;
class QWidget;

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

// Connects the items of the Visual Effects menu of the main window `main`.
void connectEffectMenu(QWidget& main);
