#include "pictures/ViewCommands.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/AppError.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/SharedState.h"
#include "core/WindowHelpers.h"
#include "effects/EffectsEngine.h"
#include "output/frmPrint.h"
#include "output/frmSave.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureWindows.h"
#include "pictures/ShowPicture.h"
#include "pictures/ViewPanel.h"
#include "pictures/ViewTexts.h"
#include "pictures/frmShowFS.h"

namespace {

constexpr int kDefaultPicSize = 441;

bool fitted(ViewPanel* view) { return view->thumbs() || (view->ChkPictIm() && view->ChkPictIm()->isChecked()); }

void restoreFocus(ViewPanel* view) { subRestoreFocus(view->formName(), view->window()); }

// Source and check of Show, Save, Print and Copy: PicMain back at its corner, then the
// fitted image or the actual-size picture, which must hold a picture (with the message).
bool sourceHasPicture(ViewPanel* view) {
  if (view->thumbs()) return intSelectedIm >= 0 && intSelectedIm <= 8 && fctImageHasPicture(view->ImMain(), true);
  view->PicMain()->move(kPicMainHome);
  if (fitted(view)) return fctImageHasPicture(view->ImMain(), true);
  view->ensurePicMainPicture();
  return fctPictureBoxHasPicture(view->PicMain(), true);
}

// The view's picture, whole: a fitted image holding a copy reduced to its box gives the
// whole picture of the file it was shown from, or throws when that file has changed.
Picture wholeViewPicture(ViewPanel* view) {
  if (fitted(view)) return view->ImMain()->picture().whole();
  view->ensurePicMainPicture();
  return view->PicMain()->picture().whole();
}

// The path of the browser's current file, empty when the list has no current entry.
QString currentListFile(const FileListView* list) {
  if (!list || list->listIndex() < 0) return {};
  return QDir(list->path()).filePath(list->fileName());
}

void setLabel(QLabel* label, const QString& text) {
  if (label) label->setText(text);
}

void writePictureLabels(ViewPanel* view, const QString& caption) {
  const QSize size = view->PicMain()->picture().naturalSize();
  setLabel(view->lblFilePathName(), QStringLiteral("File: ") + caption);
  setLabel(view->lblFileSize(), QStringLiteral("Size: Not available"));
  setLabel(view->lblImgSize(), imageInfoLine(size.width(), size.height()));
}

frmFiletree* browser() { return frmFiletree::instance(); }

// A thumbnail cell names its file only while that file is the browser's current one.
FullscreenCaption thumbnailCaption(const QString& cellFileName, const FileListView* list) {
  if (cellFileName.isEmpty() || !list || cellFileName != list->fileName())
    return {QStringLiteral("<image or clipboard content>"), false};
  return {cellFileName + QStringLiteral(" (") + QString::number(list->listIndex() + 1) + QStringLiteral(" of ") +
              QString::number(list->listCount()) + QLatin1Char(')'),
          true};
}

}  // namespace

void subShowViewPicture(ViewPanel* view) {
  ErrorScope scope;
  if (!sourceHasPicture(view)) {
    restoreFocus(view);
    return;
  }
  FileListView* list = browser() ? browser()->FileList() : nullptr;
  const QString pathLabel = view->lblFilePathName() ? view->lblFilePathName()->text() : QString();
  FullscreenCaption caption =
      view->thumbs()
          ? thumbnailCaption(view->ImMain()->toolTip(), list)
          : fullscreenCaptionForView(pathLabel, view->formName(), view->shownFilePath(), currentListFile(list),
                                     list ? list->listIndex() : -1, list ? list->listCount() : 0);
  restoreFocus(view);
  subSetBusyCursor();
  const bool useImage = fitted(view);
  // The whole picture before anything opens: when the file has changed since it was shown,
  // nothing opens with another picture in its place.
  Picture picture;
  if (!scope.run([&] { picture = wholeViewPicture(view); })) {
    subSetDefaultCursor();
    return;
  }
  scope.run([&] {
    if (view->OptDefWin()->isChecked() || view->OptNewWin()->isChecked()) {
      subShowPictureWindow(view->OptDefWin()->isChecked(), view->chkAutoSizeFs()->isChecked(),
                           useImage ? QStringLiteral("img") : QStringLiteral("pic"), view->PicMain(), view->ImMain(),
                           QString());
    } else if (view->optFS()->isChecked()) {
      FormRegistry::instance().unload(QStringLiteral("frmShowFS"));
      auto* fullscreen = formAs<frmShowFS>(QStringLiteral("frmShowFS"));
      if (!fullscreen) return;
      fullscreen->imgShow()->setPicture(picture);
      fullscreen->chkAutosize()->setChecked(view->chkAutoSizeFs()->isChecked());
      fullscreen->chkAutosize_Click();
      subSetDefaultCursor();
      if (!list || list->listIndex() < 0 || list->listCount() < 2) caption.canStep = false;
      fullscreen->setFileCaption(caption.text);
      fullscreen->cmdPrev()->setEnabled(caption.canStep);
      fullscreen->cmdNext()->setEnabled(caption.canStep);
      fullscreen->showModalOver(fctMainWindow());
    }
  });
  subSetDefaultCursor();
}

namespace {
// Hands the view's whole picture to an output dialog, when the view shows one.
void passViewPicture(ViewPanel* view, const std::function<void(const QImage&)>& dialog) {
  ErrorScope scope;
  if (!sourceHasPicture(view)) {
    restoreFocus(view);
    return;
  }
  QImage picture;
  const bool taken = scope.run([&] { picture = wholeViewPicture(view).image(); });
  restoreFocus(view);
  if (taken) scope.run([&] { dialog(picture); });
}
}  // namespace

void subSaveViewPicture(ViewPanel* view) { passViewPicture(view, subOpenSaveDialog); }

void subPrintViewPicture(ViewPanel* view) { passViewPicture(view, subOpenPrintDialog); }

void subCopyViewPicture(ViewPanel* view) {
  ErrorScope scope;
  // The check comes first: copying from an empty view leaves the user's clipboard as it was.
  if (!sourceHasPicture(view)) {
    restoreFocus(view);
    return;
  }
  subSetBusyCursor();
  scope.run([&] {
    const QImage picture = wholeViewPicture(view).image();
    subClearClipboard();
    subPutPictureOnClipboard(picture);
  });
  scope.run([] { subRefreshClipboardViewer(); });
  subSetDefaultCursor();
  restoreFocus(view);
}

void subPasteViewPicture(ViewPanel* view, BoxSize& box) {
  ErrorScope scope;
  if (!fctClipboardHasPicture()) {
    restoreFocus(view);
    return;
  }
  subSetBusyCursor();
  scope.run([] { subClearUndoRedo(); });
  if (view->thumbs()) {
    scope.run([&] { view->setCellPicture(nullptr, QStringLiteral("Clipboard content")); });
    subSetDefaultCursor();
    restoreFocus(view);
    return;
  }
  scope.run([&] {
    view->dropPendingPicMainPicture();
    view->PicMain()->setGeometry(QRect(kPicMainHome, QSize(kDefaultPicSize, kDefaultPicSize)));
    view->PicMain()->setPicture(Picture(fctClipboardPicture()));
    view->setShownFilePath(QString());
  });
  if (fitted(view))
    scope.run([&] { subLoadImageFit(view->ImMain(), box, true, QStringLiteral("pb"), view->PicMain(), QString()); });
  writePictureLabels(view, QStringLiteral("Clipboard content"));
  subSetDefaultCursor();
  restoreFocus(view);
}

void subClearViewPicture(ViewPanel* view, BoxSize& box) {
  ErrorScope scope;
  subSetBusyCursor();
  scope.run([] { subClearUndoRedo(); });
  if (view->thumbs()) {
    scope.run([&] { view->clearCells(); });
    subSetDefaultCursor();
    restoreFocus(view);
    return;
  }
  view->dropPendingPicMainPicture();
  view->PicMain()->setGeometry(QRect(kPicMainHome, QSize(kDefaultPicSize, kDefaultPicSize)));
  view->PicMain()->clearPicture();
  view->setShownFilePath(QString());
  scope.run([&] { subLoadImageFit(view->ImMain(), box, false, QStringLiteral("reset"), nullptr, QString()); });
  setLabel(view->lblFilePathName(), QString());
  setLabel(view->lblFileSize(), QString());
  setLabel(view->lblImgSize(), QString());
  subSetDefaultCursor();
  restoreFocus(view);
}

void subFitView(ViewPanel* view, BoxSize& box) {
  ErrorScope scope;
  subSetBusyCursor();
  if (fitted(view)) {
    view->PicBorder()->hide();
    scope.run([&] {
      // ImMain still shows the picture PicMain waits for: fitting it again needs no file.
      if (view->picMainPending() && !view->PicMain()->hasPicture())
        subLoadImageFit(view->ImMain(), box, true, QStringLiteral("self"), nullptr, QString());
      else
        subLoadImageFit(view->ImMain(), box, true, QStringLiteral("pb"), view->PicMain(), QString());
    });
    view->ImMain()->show();
  } else {
    // The whole picture first: when its file has changed or gone since it was shown, the
    // fitted picture stays on screen with the report instead of an empty or another picture.
    Picture whole;
    if (scope.run([&] { whole = view->ImMain()->picture().whole(); })) {
      view->ImMain()->hide();
      view->subMovePicDef();
      view->dropPendingPicMainPicture();
      view->PicMain()->setPicture(whole);
      view->PicBorder()->show();
    } else {
      const QSignalBlocker quiet(view->ChkPictIm());
      view->ChkPictIm()->setChecked(true);
    }
  }
  subSetDefaultCursor();
  restoreFocus(view);
}

void subSetViewPicture(const PictureHolder* pobjSource, const QString& pstrCaption) {
  if (!pobjSource) return;
  ErrorScope scope;
  if (strShowForm == QLatin1String("frmShowLarge") || strShowForm == QLatin1String("frmShowDia")) {
    auto* view = dynamic_cast<ViewPanel*>(FormRegistry::instance().form(strShowForm));
    if (!view) return;
    scope.run([&] {
      view->dropPendingPicMainPicture();
      view->subMovePicDef();
      view->PicMain()->setPicture(pobjSource->picture());
      view->setShownFilePath(QString());
    });
    if (fitted(view))
      scope.run(
          [&] { subLoadImageFit(view->ImMain(), view->box(), true, QStringLiteral("pb"), pobjSource, QString()); });
    writePictureLabels(view, pstrCaption);
  }
  if (strShowForm == QLatin1String("frmShowSmall")) {
    if (auto* page = dynamic_cast<ViewPanel*>(FormRegistry::instance().form(strShowForm)))
      scope.run([&] { page->setCellPicture(pobjSource, pstrCaption); });
  }
}
