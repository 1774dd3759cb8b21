/*
 * Window helpers built on Qt widgets; each public call that can fail runs its work inside an
 * ErrorScope. Some helpers mark a window by parenting a named QObject to it and later find it
 * again by object name among its direct children. A CloseGuard child both records that the close
 * button is off and swallows Close events; subEnableCloseButton deletes it and restores the
 * window's earlier CustomizeWindowHint. A FixedFrameKeeper child pins a fixed dialog's size when
 * it is shown and undoes minimising. Twips placement is scaled by fctDesignScale unless an
 * ancestor window carries the plain-twips property.
 */
#include "core/WindowHelpers.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "core/AppError.h"
#include "core/ColorIndex.h"
#include "core/FormRegistry.h"
#include "core/PixelColor.h"
#include "core/Twips.h"
#include "core/VbMath.h"

namespace {

// closeGuardOf finds the guard by this object name.
const char* const kCloseGuardName = "glimCloseGuard";
// A dynamic property that subKeepPlainTwips sets and fctTwipsScaleOf looks for along the parent
// chain.
const char* const kPlainTwipsName = "glimPlainTwips";

// Ignores every close request of the window it watches.
class CloseGuard final : public QObject {
 public:
  // The guard is parented to the frame, so it dies with it. It remembers whether the frame had
  // CustomizeWindowHint before disabling forced that hint on, so enabling can put the flags back
  // as they were.
  CloseGuard(QWidget* window, bool hadCustomizeHint) : QObject(window), hadCustomizeHint_(hadCustomizeHint) {
    setObjectName(QLatin1String(kCloseGuardName));
    window->installEventFilter(this);
  }
  bool hadCustomizeHint() const { return hadCustomizeHint_; }

 protected:
  // Every other event passes through. Close events are ignored and consumed, so neither the
  // desktop nor a close() call from code closes the window.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    event->ignore();
    return true;
  }

 private:
  bool hadCustomizeHint_;
};

// The frame the desktop decorates: the MDI sub-window around a standing window, else the
// top-level window.
QWidget* frameOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (qobject_cast<QMdiSubWindow*>(w)) return w;
    if (w->isWindow()) return w;
  }
  return widget;
}

CloseGuard* closeGuardOf(const QWidget* frame) {
  // The dynamic_cast returns null when a child with this name is not a CloseGuard.
  return dynamic_cast<CloseGuard*>(
      frame->findChild<QObject*>(QLatin1String(kCloseGuardName), Qt::FindDirectChildrenOnly));
}

// Changes the decoration hints of a shown window in place: QWidget::setWindowFlags would
// hide and re-create it, which ends a running modal dialog.
void applyWindowFlags(QWidget* frame, Qt::WindowFlags flags) {
  // Equal flags return early, which spares a repaint.
  if (frame->windowFlags() == flags) return;
  // A shown top-level window has a native handle. overrideWindowFlags records the flags without
  // hiding the widget, and setFlags passes them to the native window. MDI sub-windows and windows
  // that have no handle yet take the ordinary setWindowFlags.
  QWindow* handle = frame->isWindow() ? frame->windowHandle() : nullptr;
  if (handle) {
    frame->overrideWindowFlags(flags);
    handle->setFlags(flags);
  } else {
    frame->setWindowFlags(flags);
  }
  frame->update();
}

}  // namespace

void subRestoreFocus(const QString& formName, QWidget* window) {
  ErrorScope scope;
  scope.run([&] {
    FormRegistry& forms = FormRegistry::instance();
    QWidget* main = forms.loaded(QStringLiteral("MDIFormMain"));
    // Focus is left alone while the main window is minimised.
    if (main && main->isMinimized()) return;
    const QWidget* active = QApplication::activeWindow();
    // The caller's top-level window or the main window must be the active one; otherwise the focus
    // would be taken from another application window.
    const bool foreground = active && ((window && active == window->window()) || (main && active == main));
    if (!foreground) return;
    static const QStringList withFocusBox = {QStringLiteral("frmClipboard"), QStringLiteral("frmShowDia"),
                                             QStringLiteral("frmShowLarge"), QStringLiteral("frmShowSmall"),
                                             QStringLiteral("frmToolboxFile")};
    if (withFocusBox.contains(formName, Qt::CaseSensitive)) {
      if (QWidget* form = forms.loaded(formName))
        if (auto* box = form->findChild<QWidget*>(QStringLiteral("picFocus"))) box->setFocus(Qt::OtherFocusReason);
    }
    // This runs after the focus box, so when both are loaded, the file list ends up holding the
    // focus.
    if (QWidget* browser = forms.loaded(QStringLiteral("frmFiletree")))
      if (auto* list = browser->findChild<QWidget*>(QStringLiteral("FileList"))) list->setFocus(Qt::OtherFocusReason);
  });
  scope.discard();
}

void subSelectAllText(QWidget* textBox) {
  ErrorScope scope;
  scope.run([&] {
    if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
      // Selects from 0 to the text's length, so the whole text; widgets of other types are left
      // untouched.
      if (!line->text().isEmpty()) line->setSelection(0, static_cast<int>(line->text().size()));
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(textBox)) {
      if (!spin->text().isEmpty()) spin->selectAll();
    } else if (auto* text = qobject_cast<QTextEdit*>(textBox)) {
      if (!text->document()->isEmpty()) text->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox)) {
      if (!plain->document()->isEmpty()) plain->selectAll();
    }
  });
}

void subDisableCloseButton(QWidget* window) {
  if (!window) return;
  ErrorScope scope;
  scope.run([&] {
    QWidget* frame = frameOf(window);
    // A second call does nothing, so hadCustomizeHint keeps the state from before the first call.
    if (closeGuardOf(frame)) return;
    const Qt::WindowFlags flags = frame->windowFlags();
    // The guard exists before the flags change, so close events are ignored from then on.
    new CloseGuard(frame, flags.testFlag(Qt::CustomizeWindowHint));
    // The desktop honours the button hints only with CustomizeWindowHint.
    applyWindowFlags(frame, (flags | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
  });
}

void subEnableCloseButton(QWidget* window) {
  if (!window) return;
  ErrorScope scope;
  scope.run([&] {
    QWidget* frame = frameOf(window);
    CloseGuard* guard = closeGuardOf(frame);
    if (!guard) return;
    Qt::WindowFlags flags = frame->windowFlags() | Qt::WindowCloseButtonHint;
    // Example: a frame without CustomizeWindowHint had it added by disabling; here it is removed
    // again, leaving only the close button restored.
    if (!guard->hadCustomizeHint()) flags &= ~Qt::CustomizeWindowHint;
    frame->removeEventFilter(guard);
    // The guard is gone before the flags change, so fctCloseButtonDisabled reports false from now
    // on.
    delete guard;
    applyWindowFlags(frame, flags);
  });
}

bool fctCloseButtonDisabled(const QWidget* window) {
  if (!window) return false;
  // The const_cast only serves frameOf's signature; nothing is changed.
  return closeGuardOf(frameOf(const_cast<QWidget*>(window))) != nullptr;
}

void subSetWindowOnTop(QWidget* window, bool onTop) {
  if (!window) return;
  ErrorScope scope;
  scope.run([&] {
    // Unlike the close-button helpers, this acts on the top-level window, not on an MDI
    // sub-window.
    QWidget* frame = window->window();
    const QRect geometry = frame->geometry();
    Qt::WindowFlags flags = frame->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    applyWindowFlags(frame, flags);
    // Changing the flags can move or resize a window, so the saved geometry is set back.
    if (frame->geometry() != geometry) frame->setGeometry(geometry);
  });
}

void subSetBackColorByIndex(int index, QObject* target) {
  if (!target) return;
  ErrorScope scope;
  scope.run([&] {
    const QColor color = fctColorByIndex(index);
    // Both a declared property and a dynamic one count, and both are set by name.
    if (target->metaObject()->indexOfProperty("BackColor") >= 0 ||
        target->dynamicPropertyNames().contains(QByteArrayLiteral("BackColor"))) {
      target->setProperty("BackColor", color);
      return;
    }
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget) return;
    const auto paint = [&color](QWidget* w) {
      QPalette palette = w->palette();
      palette.setColor(QPalette::Window, color);
      palette.setColor(QPalette::Base, color);
      w->setPalette(palette);
      // Without autoFillBackground the Window colour is not painted behind the widget.
      w->setAutoFillBackground(true);
    };
    paint(widget);
    // A scroll area draws its contents on its viewport, which therefore gets the same colour.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) paint(area->viewport());
  });
}

bool fctShowPixelColor(QWidget* pictureBox, double x, double y) {
  if (!pictureBox) return false;
  // Example: x 2.5 rounds to 2, and y 3.5 rounds to 4.
  const QPoint point(static_cast<int>(roundHalfEvenToLong(x)), static_cast<int>(roundHalfEvenToLong(y)));
  // A point outside the box returns false before anything is grabbed.
  if (!pictureBox->rect().contains(point)) return false;
  QImage pixel;
  ErrorScope scope;
  // Grabs only the 1 x 1 rectangle at the point; if grabbing fails, pixel stays null and the call
  // returns false.
  scope.run([&] { pixel = pictureBox->grab(QRect(point, QSize(1, 1))).toImage(); });
  if (pixel.isNull()) return false;
  // Hands the colour on as a BGR value to the overload that asks the user.
  return fctShowPixelColor(bgrOfColor(pixel.pixelColor(0, 0)));
}

namespace {

const char* const kFixedFrameKeeperName = "glimFixedFrameKeeper";

// Keeps a window of fixed size as its frame promises. When shown it takes the size it has
// as its minimum and maximum (a window whose layout fixes its size is left to the layout):
// window managers then offer no maximising. And where a window manager offers a minimise
// button whatever the window asks (some ignore the hints that leave it out), minimising
// is undone: a minimised modal dialog would leave the program blocked with nothing to see.
class FixedFrameKeeper final : public QObject {
 public:
  explicit FixedFrameKeeper(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kFixedFrameKeeperName));
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show) {
      const QLayout* layout = window_->layout();
      // A layout with SetFixedSize already fixes the size, so the keeper leaves it alone.
      const bool layoutFixes = layout && layout->sizeConstraint() == QLayout::SetFixedSize;
      // The size is set only when the minimum or maximum differs from it, so later shows do not
      // set it again.
      if (!layoutFixes && (window_->minimumSize() != window_->size() || window_->maximumSize() != window_->size()))
        window_->setFixedSize(window_->size());
    } else if (event->type() == QEvent::WindowStateChange && (window_->windowState() & Qt::WindowMinimized)) {
      // The zero-delay timer restores the window after the state change has finished. Because the
      // window is the context object, the call is dropped if the window is destroyed first.
      QTimer::singleShot(0, window_, [window = window_] {
        // A window hidden in the meantime is not brought back.
        if (!window->isVisible()) return;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
      });
    }
    // Events are never consumed; the keeper only reacts to them.
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

void subSetFixedDialogFrame(QWidget* window) {
  // Replaces all of the window's flags rather than adding to them.
  window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  // Only one keeper is added, however often this is called.
  if (!window->findChild<QObject*>(QLatin1String(kFixedFrameKeeperName), Qt::FindDirectChildrenOnly))
    new FixedFrameKeeper(window);
}

void subPrepareFixedDialog(QDialog* dialog) {
  subSetFixedDialogFrame(dialog);
  // With WA_DeleteOnClose the dialog is deleted after it closes, so the caller's pointer is then
  // invalid.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(true);
}

void subKeepPlainTwips(QWidget* window) {
  if (window) window->setProperty(kPlainTwipsName, true);
}

double fctTwipsScaleOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w->property(kPlainTwipsName).toBool()) return 1.0;
  return fctDesignScale();
}

void subSetCommandButtonSize(QPushButton* button, double widthTwips) {
  if (!button) return;
  constexpr double kHeightTwips = 375;
  // A minimum size, so a layout may widen the button but never shrink it below 1335 x 375 twips.
  button->setMinimumSize(designPixels(widthTwips), designPixels(kHeightTwips));
}

void subShowSpinArrowsOnly(QAbstractSpinBox* box) {
  if (!box) return;
  // The palette, not a style sheet: a sheet's colour paints the arrows as well.
  QPalette palette = box->palette();
  // Text and the selection are drawn transparent, so the number and its highlight vanish while the
  // arrows keep the style's colours.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText, QPalette::Highlight})
    palette.setColor(role, Qt::transparent);
  box->setPalette(palette);
  box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

void subPlaceTwips(QWidget* widget, double left, double top, double width, double height) {
  const double scale = fctTwipsScaleOf(widget);
  // Position and size are scaled alike, so the design's proportions hold. Example: with scale
  // 1.25, a width of 1335 becomes twipsToPixels(1668.75).
  widget->setGeometry(twipsToPixels(left * scale), twipsToPixels(top * scale), twipsToPixels(width * scale),
                      twipsToPixels(height * scale));
}
