/*
 * Reads and writes the system clipboard through QClipboard and keeps the clipboard viewer window
 * in step with it. Viewer controls are looked up by name each time they are needed, and every
 * viewer routine tests the result, so a viewer that is not loaded or lacks a control is skipped
 * rather than touched. Picture controls are handled one way throughout: setPicture and
 * controlHasPicture treat a QLabel by its pixmap and any other widget by its "picture" property.
 * Refreshing chooses the fitted or plain view from the ChkPictIm check box, and clearing and
 * screen capture both end by refreshing the viewer.
 */
#include "core/ClipboardChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScreen>

#include "core/AppError.h"
#include "core/CoreHooks.h"
#include "core/Cursor.h"
#include "core/FileChecks.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "platform/ScreenGrab.h"

namespace {
// Form name used for the registry check and for every control lookup in the viewer.
const QString kViewer = QStringLiteral("frmClipboard");

// Null when the lookup finds nothing or the found object is not a QWidget, so every caller must
// test the result.
QWidget* viewerControl(const char* name) {
  return qobject_cast<QWidget*>(fctFindLoadedControl(kViewer, QString::fromLatin1(name)));
}

// Fitted mode means the check box is ticked; a missing check box counts as plain mode.
bool viewerIsFitted() {
  auto* check = qobject_cast<QAbstractButton*>(fctFindLoadedControl(kViewer, QStringLiteral("ChkPictIm")));
  return check && check->isChecked();
}

// An explicit bool property "hasPicture" wins over the control's type; otherwise a QLabel is
// judged by its pixmap, and any other widget by a "picture" property convertible to QImage or,
// failing that, QPixmap; anything else, null included, has no picture.
bool controlHasPicture(const QWidget* control) {
  if (!control) return false;
  const QVariant has = control->property("hasPicture");
  if (has.isValid()) return has.toBool();
  if (auto* label = qobject_cast<const QLabel*>(control)) return !label->pixmap().isNull();
  const QVariant picture = control->property("picture");
  if (picture.canConvert<QImage>()) return !picture.value<QImage>().isNull();
  if (picture.canConvert<QPixmap>()) return !picture.value<QPixmap>().isNull();
  return false;
}

// Shared by the image and picture-box checks: the box appears only on a negative answer and only
// when asked for, and the result never depends on it.
bool checkControl(const QWidget* control, bool showMessage) {
  if (controlHasPicture(control)) return true;
  if (showMessage) {
    MessagePrompt box;
    box.title = QStringLiteral("No Content");
    box.text = QStringLiteral("No picture loaded...");
    box.icon = PromptIcon::Information;
    prompts().message(box);
  }
  return false;
}

// Counterpart of controlHasPicture: a QLabel gets a pixmap, any other widget gets the QImage as
// its "picture" property; a null image clears either kind.
void setPicture(QWidget* control, const QImage& image) {
  if (!control) return;
  if (auto* label = qobject_cast<QLabel*>(control))
    label->setPixmap(QPixmap::fromImage(image));
  else
    control->setProperty("picture", image);
}

// What the views' picture fit does, for as long as the views do not offer their own: the
// picture fitted into the box keeping its aspect ratio; a result under 150 twips or larger
// than the box takes the box's size.
void fitIntoBox(QWidget* image, const BoxSize& box, bool hide) {
  if (!image) return;
  // With hide set, the control stays hidden across the picture swap and resize and is shown again
  // at its final size.
  if (hide) image->hide();
  // The box is in twips and the integer cast truncates; e.g. with 15 twips per pixel, a 4500 x
  // 3000 twip box is 300 x 200 pixels.
  const QSize boxSize(int(box.width / kTwipsPerPixel), int(box.height / kTwipsPerPixel));
  const QImage picture = fctClipboardPicture();
  QSize size = boxSize;
  if (!picture.isNull()) {
    // Example: a 600 x 300 picture in a 300 x 200 box scales to 300 x 150, which fits and is kept
    // unless one side falls under 150 twips; a null picture keeps the box size.
    const QSize fitted = picture.size().scaled(boxSize, Qt::KeepAspectRatio);
    const bool tooSmall = fitted.width() * kTwipsPerPixel < 150 || fitted.height() * kTwipsPerPixel < 150;
    if (!tooSmall && fitted.width() <= boxSize.width() && fitted.height() <= boxSize.height()) size = fitted;
  }
  // Scaled contents make the label stretch its pixmap to whatever size resize gives it, so the
  // picture is drawn at the fitted size.
  if (auto* label = qobject_cast<QLabel*>(image)) label->setScaledContents(true);
  setPicture(image, picture);
  image->resize(size);
  if (hide) image->show();
}
}  // namespace

// Tests the MIME data's image flag instead of fetching the image, so nothing is decoded; no MIME
// data at all means no picture.
bool fctClipboardHasPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

// The image is fetched only after that check, so an empty or non-image clipboard yields a null
// QImage.
QImage fctClipboardPicture() { return fctClipboardHasPicture() ? QGuiApplication::clipboard()->image() : QImage(); }

void subPutPictureOnClipboard(const QImage& picture) { QGuiApplication::clipboard()->setImage(picture); }

bool fctImageHasPicture(const QWidget* image, bool showMessage) { return checkControl(image, showMessage); }

bool fctPictureBoxHasPicture(const QWidget* pictureBox, bool showMessage) {
  return checkControl(pictureBox, showMessage);
}

// Only tests whether the file exists in the program folder; it is neither read nor created here.
bool fctClipboardTempFileExists() {
  return fctFileExists(fctJoinPath(programFolder(), QStringLiteral("tmpclpb08.tmp")));
}

// The busy cursor spans both steps, and the small-screen step runs whichever view was refreshed.
void subRefreshClipboardViewer() {
  ErrorScope scope;
  subSetBusyCursor();
  scope.run([] {
    // An unloaded viewer is left alone here, but the small-screen step below still runs as a
    // separate step.
    if (!FormRegistry::instance().loaded(kViewer)) return;
    if (viewerIsFitted()) {
      QWidget* image = viewerControl("ImMain");
      // A registered fit hook gets the source keyword "cb"; without one the local fitIntoBox fits
      // the picture to ClipboardBox.
      if (const auto& fit = CoreHooks::loadImageFit())
        fit(image, ClipboardBox, true, QStringLiteral("cb"));
      else
        fitIntoBox(image, ClipboardBox, true);
    } else if (QWidget* picture = viewerControl("PicMain")) {
      // The viewer's resting place for its actual-size picture: the first row and column show.
      picture->move(0, 0);
      setPicture(picture, fctClipboardPicture());
      // adjustSize sizes the control to its content, so the plain view shows the picture at its
      // own size.
      picture->adjustSize();
    }
  });
  scope.run([] {
    // With bitSmallScreen set, all three picture controls are hidden after the refresh.
    if (!bitSmallScreen) return;
    for (const char* name : {"PicBorder", "PicMain", "ImMain"})
      if (QWidget* control = viewerControl(name)) control->hide();
  });
  subSetDefaultCursor();
}

void subRefreshClipboardViewerAsk(bool ask) {
  subSetBusyCursor();
  // Short-circuit order: a picture on the clipboard or ask being false refreshes at once; only
  // otherwise is the user asked, with Cancel as the default, and only Ok refreshes.
  if (fctClipboardHasPicture() || !ask ||
      msgBox(QStringLiteral("Clipboard empty, refresh anyway?"), PromptButtons::OkCancel, PromptIcon::Information,
             TitleSuffix::Info, PromptAnswer::Cancel) == PromptAnswer::Ok)
    subRefreshClipboardViewer();
  subSetDefaultCursor();
}

// Three separate steps: empty the system clipboard, blank both viewer controls, then refresh the
// viewer against the now empty clipboard.
void subClearClipboard() {
  ErrorScope scope;
  scope.run([] { QGuiApplication::clipboard()->clear(); });
  scope.run([] {
    setPicture(viewerControl("ImMain"), QImage());
    setPicture(viewerControl("PicMain"), QImage());
  });
  scope.run([] { subRefreshClipboardViewer(); });
}

void subCaptureScreen(QWidget* pictureBox, bool toClipboard, int offsetY) {
  if (!pictureBox) return;
  ErrorScope scope;
  // Pending events are processed first so that queued repaints are done before the screen is
  // grabbed.
  QCoreApplication::processEvents();
  const QImage screen = grabScreen();
  QScreen* primary = QGuiApplication::primaryScreen();
  // The size falls back from the grabbed image to the primary screen, then to 1 x 1 when neither
  // exists, so the canvas is never empty.
  const QSize size = !screen.isNull() ? screen.size() : primary ? primary->size() : QSize(1, 1);

  setPicture(pictureBox, QImage());
  pictureBox->move(0, 0);
  pictureBox->resize(size);

  QImage canvas(size, QImage::Format_RGB32);
  // Filled with the box's background colour, so rows the shifted image leaves uncovered show that
  // colour; e.g. offsetY -20 leaves the bottom 20 rows plain.
  canvas.fill(pictureBox->palette().color(pictureBox->backgroundRole()));
  if (screen.isNull()) {
    // A failed grab is passed to the scope as runtimeError(5), yet the background-filled canvas is
    // still put in the box.
    scope.fail(runtimeError(5));
  } else {
    QPainter painter(&canvas);
    painter.drawImage(QPoint(0, offsetY), screen);
  }
  setPicture(pictureBox, canvas);

  // Without toClipboard the box keeps the capture at full screen size.
  if (!toClipboard) return;
  scope.run([&] {
    subClearClipboard();
    QGuiApplication::clipboard()->setImage(canvas);
    subRefreshClipboardViewer();
  });
  // After the copy the box is emptied and shrunk to 1 x 1 at the origin.
  setPicture(pictureBox, QImage());
  pictureBox->move(0, 0);
  pictureBox->resize(1, 1);
}

void subCopyTextToClipboard(const QString& text) {
  // Clearing also refreshes the viewer before the text is set; the message reads the text back
  // from the clipboard, so it shows what the clipboard now holds.
  subClearClipboard();
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(text);
  MessagePrompt box;
  box.title = promptTitle();
  box.text = QStringLiteral("Set to clipboard:\n''") + clipboard->text() + QStringLiteral("''");
  box.icon = PromptIcon::Information;
  box.foreground = false;
  prompts().message(box);
}
