/*
 * Runs one Visual Effects item on the picture of the current view (the large view, the slideshow,
 * or the framed cell of the thumbnail page) and keeps one level of undo and redo. subApplyEffect
 * blocks re-entry with a flag. runEffect then finds the target, stores its whole picture for undo,
 * collects the dialog inputs for resize and colorise, and runs the effect on a bitmap copy. The
 * result is written back only when the target still shows the picture it started from, judged by
 * image cache keys. Undo and redo swap the stored picture with the shown one, and setItems keeps
 * the store's flags and the menu items in step.
 */
#include "effects/EffectsEngine.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPointer>

#include "core/AppError.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/SharedState.h"
#include "effects/EffectKeywords.h"
#include "effects/EffectProgress.h"
#include "effects/GraficState.h"
#include "effects/cDIBSection.h"
#include "effects/frmColorise.h"
#include "effects/frmResize.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/ViewCommands.h"
#include "pictures/ViewPanel.h"
#include "pictures/frmShowSmall.h"

namespace {

const QString kLarge = QStringLiteral("frmShowLarge");
const QString kSlideshow = QStringLiteral("frmShowDia");
const QString kThumbnails = QStringLiteral("frmShowSmall");

// The picture an effect changes: a view's picture, or one cell of the thumbnail page.
struct Target {
  QString form;
  QPointer<QWidget> window;
  ViewPanel* view = nullptr;
  int cell = -1;

  // A view target lives as long as its window; a thumbnail target needs only a cell of 0 or more.
  bool alive() const { return view ? !window.isNull() : cell >= 0; }
  // A fitted view shows its picture through ImMain, scaled to the box.
  bool fitted() const { return view && view->ChkPictIm() && view->ChkPictIm()->isChecked(); }
};

// The one-level undo store, and where its pictures belong.
struct UndoStore {
  Picture undo;
  Picture redo;
  QString form;
  int cell = -1;
  bool undoOn = false;
  bool redoOn = false;
};

UndoStore& store() {
  // A single store for the whole program, created on first use.
  static UndoStore s;
  return s;
}

// Set for the whole of subApplyEffect; undo and redo do nothing while it is set.
bool g_effectRunning = false;

void setItems(bool undoOn, bool redoOn) {
  store().undoOn = undoOn;
  store().redoOn = redoOn;
  if (QAction* undo = mainMenuItem(QStringLiteral("mnuEffectUndo"))) undo->setEnabled(undoOn);
  if (QAction* redo = mainMenuItem(QStringLiteral("mnuEffectRedo"))) redo->setEnabled(redoOn);
}

std::optional<Target> resolveTarget(const QString& form, int thumbnailCell) {
  Target target;
  target.form = form;
  // If the form is not loaded or is not a ViewPanel, the cast gives null and there is no target.
  if (form == kLarge || form == kSlideshow) {
    QWidget* window = FormRegistry::instance().loaded(form);
    target.view = dynamic_cast<ViewPanel*>(window);
    if (!target.view) return std::nullopt;
    target.window = window;
    return target;
  }
  // The thumbnail target is taken without checking the page; the cell stays -1 when no cell is
  // framed.
  if (form == kThumbnails) {
    target.cell = thumbnailCell;
    return target;
  }
  return std::nullopt;
}

// The thumbnail page when it is loaded; the effects never load it.
frmShowSmall* thumbnailPage() { return qobject_cast<frmShowSmall*>(FormRegistry::instance().loaded(kThumbnails)); }

Picture cellPicture(int cell) {
  frmShowSmall* page = thumbnailPage();
  return page ? page->cellPicture(cell) : Picture();
}

// A fitted view is checked through ImMain. Otherwise PicMain's picture is made ready first, so a
// pending picture counts.
bool hasPicture(const Target& t) {
  if (t.view) {
    if (t.fitted()) return fctImageHasPicture(t.view->ImMain(), true);
    t.view->ensurePicMainPicture();
    return fctPictureBoxHasPicture(t.view->PicMain(), true);
  }
  if (t.cell >= 0 && !cellPicture(t.cell).isNull()) return true;
  return fctPictureBoxHasPicture(nullptr, true);
}

// What the target shows, as it holds it (maybe reduced to the fitted size).
Picture shownPicture(const Target& t) {
  // ImMain is read only when the view is fitted and PicMain has no pending picture.
  if (t.view)
    return t.fitted() && !t.view->picMainPending() ? t.view->ImMain()->picture() : t.view->PicMain()->picture();
  return cellPicture(t.cell);
}

// The target's whole picture.
Picture wholePicture(const Target& t) {
  if (t.view) {
    if (t.fitted()) return t.view->ImMain()->picture().whole();
    t.view->ensurePicMainPicture();
    return t.view->PicMain()->picture();
  }
  return cellPicture(t.cell).whole();
}

qint64 identityOf(const Target& t) {
  if (t.view) {
    t.view->ensurePicMainPicture();
    // The second key is shifted so the two cannot cancel: with a plain XOR, equal keys would
    // always give 0.
    return t.view->PicMain()->picture().image().cacheKey() ^ (t.view->ImMain()->picture().image().cacheKey() << 1);
  }
  return shownPicture(t).image().cacheKey();
}

void showPicture(const Target& t, const Picture& picture) {
  if (t.view) {
    t.view->dropPendingPicMainPicture();
    t.view->PicMain()->setPicture(picture);
    // A fitted view is fitted again so that ImMain shows the new picture.
    if (t.fitted()) subFitView(t.view, t.view->box());
    return;
  }
  if (frmShowSmall* page = thumbnailPage()) page->fitCellPicture(t.cell, picture);
}

// The undo and redo of one direction: `from` holds the picture to show, `to` takes the one
// shown now.
void exchange(bool undoing) {
  UndoStore& s = store();
  Picture& from = undoing ? s.undo : s.redo;
  Picture& to = undoing ? s.redo : s.undo;
  // With nothing stored in this direction, the user is warned and only this direction's item is
  // turned off.
  if (from.isNull()) {
    msgBox(undoing ? QStringLiteral("Error: No valid undo information found!")
                   : QStringLiteral("Error: No valid redo information found!"),
           PromptButtons::Ok, PromptIcon::Warning);
    if (undoing)
      setItems(false, s.redoOn);
    else
      setItems(s.undoOn, false);
    return;
  }
  // Checked after the empty case, so the warning still appears during an effect.
  if (g_effectRunning) return;
  // On the thumbnail page the picture goes back to the cell the effect changed.
  const std::optional<Target> target = resolveTarget(strShowForm, s.cell);
  // The current view must be the same kind as the one the stored picture came from (thumbnail page
  // or not) and must still be alive.
  if (!target || (target->form == kThumbnails) != (s.form == kThumbnails) || !target->alive()) return;
  ErrorScope scope;
  subSetBusyCursor();
  // The shown whole picture is read before the stored one replaces it, so `to` receives what was
  // on screen.
  scope.run([&] {
    Picture current = wholePicture(*target);
    showPicture(*target, from);
    to = std::move(current);
  });
  // After an undo only Redo is on; after a redo only Undo is on.
  setItems(!undoing, undoing);
  subSetDefaultCursor();
}

void writeBack(const Target& t, const Picture& result, bool resized, bool sizeChanged) {
  if (t.view) {
    t.view->dropPendingPicMainPicture();
    t.view->PicMain()->setPicture(result);
    // A resize makes the file size unknown; any size change, quarter turns included, updates the
    // size label.
    if (resized && t.view->lblFileSize()) t.view->lblFileSize()->setText(QStringLiteral("<unknown>"));
    if (sizeChanged && t.view->lblImgSize()) t.view->lblImgSize()->setText(QStringLiteral("Image: Size has changed"));
    // An unfitted view that was resized moves its picture back to the top-left corner.
    if (t.fitted())
      subFitView(t.view, t.view->box());
    else if (resized)
      t.view->PicMain()->move(0, 0);
    return;
  }
  // The cell is written only if the thumbnail page is still loaded.
  if (frmShowSmall* page = thumbnailPage()) {
    page->fitCellPicture(t.cell, result);
    if (resized) page->setCellFileSize(t.cell, QStringLiteral("<unknown>"));
  }
}

// Runs the effect on a private copy; the copy goes back to the view only when the view is
// still there and still shows the picture the effect started from.
void runEffect(const QString& keyword, ErrorScope& scope) {
  std::optional<Target> target;
  // On the thumbnail page the framed cell is the target; without the page the cell is -1.
  frmShowSmall* page = strShowForm == kThumbnails ? thumbnailPage() : nullptr;
  const int cell = page ? page->framedCell() : -1;
  target = resolveTarget(strShowForm, cell);
  if (!target) return;
  if (!hasPicture(*target)) return;

  Picture before;
  // If the picture cannot be read, the call returns before the undo store changes.
  if (!scope.run([&] { before = wholePicture(*target); })) return;
  // Recorded before the dialogs, so a picture that changes while a dialog is open makes the result
  // be dropped.
  const qint64 startedFrom = identityOf(*target);
  UndoStore& s = store();
  // The undo store is filled before the effect runs: Redo is emptied, and Undo holds the picture
  // as it was.
  s.redo = Picture();
  s.undo = before;
  s.form = target->form;
  s.cell = target->cell;
  setItems(true, false);

  EffectInputs inputs;
  const QSize size = before.naturalSize();
  // The resize dialog works through the shared variables in GraficState.h. A cancel, or the same
  // size, empties the store and runs nothing.
  if (keyword == QLatin1String("resize")) {
    lngResizeOldWidth = size.width();
    lngResizeOldHeight = size.height();
    subSetDefaultCursor();
    subShowResizeDialog(before.image());
    subSetBusyCursor();
    if (!bitResizeOK || (lngResizeNewWidth == lngResizeOldWidth && lngResizeNewHeight == lngResizeOldHeight)) {
      subClearUndoRedo();
      return;
    }
    inputs.newWidth = lngResizeNewWidth;
    inputs.newHeight = lngResizeNewHeight;
    inputs.goodQuality = bitResizeGoodQuality;
  } else if (keyword == QLatin1String("colorise")) {
    subSetDefaultCursor();
    subShowColoriseDialog();
    subSetBusyCursor();
    // A cancelled colorise dialog also empties the store and runs nothing.
    if (!bitColoriseOK) {
      subClearUndoRedo();
      return;
    }
    inputs.hue = sngColoriseHue;
  }

  Picture result;
  bool abandoned = false;
  const bool ran = scope.run([&] {
    cDIBSection picture;
    // The effect works on a bitmap made from the stored picture, not on the view, so the view
    // shows the old picture until write-back.
    picture.CreateFromPicture(before.image());
    if (!picture.DIBSectionBitsPtr()) throw runtimeError(7);
    try {
      fctRunEffect(picture, keyword, inputs);
    } catch (const ProgressAbandoned&) {
      // The program is ending: the half-changed copy goes with this scope.
      abandoned = true;
      return;
    }
    // A resize that did not reach the requested size counts as a failure.
    if (keyword == QLatin1String("resize") &&
        (picture.Width() != inputs.newWidth || picture.Height() != inputs.newHeight))
      throw runtimeError(7);  // the new bitmap could not be had
    result = Picture(picture.toQImage());
  });
  if (abandoned) {
    // Nothing changed, so there is nothing to undo.
    subClearUndoRedo();
    return;
  }
  // After an error inside the scope, the view keeps its picture.
  if (!ran) return;
  // Compares with the identity recorded before the dialogs and the effect.
  if (!target->alive() || identityOf(*target) != startedFrom) {
    // The view was closed or shows another picture now: the result belongs nowhere.
    subClearUndoRedo();
    return;
  }
  // Only resize marks the file size as unknown; fctEffectChangesSize decides the size label.
  scope.run([&] { writeBack(*target, result, keyword == QLatin1String("resize"), fctEffectChangesSize(keyword)); });
}

}  // namespace

void subApplyEffect(const QString& pstrEffect) {
  // One effect at a time, and none while other long work holds the program.
  if (g_effectRunning || bitAppBusy) return;
  // Set before any other work and cleared only after the progress run ends, so no second effect
  // can start in between.
  g_effectRunning = true;
  subSetBusyCursor();
  {
    ErrorScope scope;
    runEffect(pstrEffect, scope);
    // The dialog variables are reset after every run, early returns included.
    subResetEffectDialogVariables();
    // Ends the progress run on every path, abandoned and failed runs included.
    scope.run([] { subProgressEnd(0); });
    g_effectRunning = false;
    subSetDefaultCursor();
  }
}

// Clears both pictures and where they belong, then turns off both items.
void subClearUndoRedo() {
  UndoStore& s = store();
  s.undo = Picture();
  s.redo = Picture();
  s.cell = -1;
  s.form.clear();
  setItems(false, false);
}

void mnuEffectUndo_Click() { exchange(true); }
void mnuEffectRedo_Click() { exchange(false); }

bool fctUndoAvailable() { return store().undoOn; }
bool fctRedoAvailable() { return store().redoOn; }

void connectEffectMenu(QWidget& main) {
  const auto connectItem = [&main](const QString& name, std::function<void()> handler) {
    if (QAction* item = menuItemOf(&main, name)) QObject::connect(item, &QAction::triggered, &main, std::move(handler));
  };
  connectItem(QStringLiteral("mnuEffectUndo"), [] { mnuEffectUndo_Click(); });
  connectItem(QStringLiteral("mnuEffectRedo"), [] { mnuEffectRedo_Click(); });
  // Indices 0 to 15 are tried. Separators and positions past each array come back empty and are
  // skipped, so for example "mnuEffectColors(1)" is wired to "colorise".
  for (const char* array :
       {"mnuEffectAdjustments", "mnuEffectColors", "mnuEffectSharps", "mnuEffectEdges", "mnuEffectFilters"})
    for (int index = 0; index < 16; ++index) {
      const QString keyword = fctEffectKeyword(QLatin1String(array), index);
      if (keyword.isEmpty()) continue;
      connectItem(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index),
                  [keyword] { subApplyEffect(keyword); });
    }
  // Brings the menu items in line with flags the store may already hold.
  setItems(store().undoOn, store().redoOn);
}
