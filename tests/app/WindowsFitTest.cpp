/*
 * Shows each of the program's windows at a 9 and a 10 point DejaVu Sans desktop font, with the
 * advanced style on and off, and reports every visible control that lies outside its parent or the
 * client area, is a push button smaller than its style asks, or is narrower than its caption.
 * faultsOf walks a window's children, skips parts of compound controls and exempt ones, and
 * measures with captionWidth and styleHintOf. SetUp registers the program's parts, swaps in a
 * modal runner that does nothing, and writes a JPEG and a GIF for the windows that open a file;
 * TearDown puts the font and setting back. Two more tests check the web image preview's place
 * after a resize and the hue dialog's swatch frame.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <tuple>

#include "app/Program.h"
#include "browser/frmFavorites.h"
#include "browser/frmFileRenamer.h"
#include "browser/frmFiletree.h"
#include "browser/frmFindFile.h"
#include "browser/frmFolderNewRen.h"
#include "browser/frmFolderView.h"
#include "browser/frmRename.h"
#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "crypto/frmEncrypt.h"
#include "effects/frmColorise.h"
#include "effects/frmFileEffect.h"
#include "effects/frmResize.h"
#include "game/frmFrogs.h"
#include "mainwindow/frmSplash.h"
#include "mainwindow/frmToolbox.h"
#include "mainwindow/frmToolboxFile.h"
#include "output/frmAnimGif.h"
#include "output/frmExif.h"
#include "output/frmPrint.h"
#include "output/frmSave.h"
#include "pictures/ImageControl.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmImSmall.h"
#include "pictures/frmShowDia.h"
#include "pictures/frmShowFS.h"
#include "pictures/frmShowLarge.h"
#include "pictures/frmShowSmall.h"
#include "setup/frmDonation.h"
#include "setup/frmOptions.h"
#include "setup/frmShortcuts.h"
#include "setup/frmUninstall.h"
#include "setup/frmabout.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"
#include "tools/frmIconExt.h"
#include "tools/frmInetScan.h"
#include "tools/frmMagnify.h"
#include "tools/frmUpdate.h"

namespace {

// Controls drawn or sized on purpose the way they are, by window and object name.
struct Exemption {
  // Object name of the window, or a pattern as exempt reads it.
  const char* window;
  // Object name of the control, or the class name where it has none, or a pattern.
  const char* control;
  // Only for the reader; exempt never looks at it.
  const char* reason;
};
// Each entry excuses its control under every font size and style the suite runs.
const Exemption kExemptions[] = {
    {"*", "lblTitle", "a standing window's caption bar is drawn 30 twips wider than its window, which cuts it"},
    {"*", "PicMain", "a view's picture box sits one pixel outside its grey border box, hiding the box's own border"},
    {"frmToolbox", "cmdShow*", "the tool bar's buttons are drawn one pixel taller than the 675-twip bar"},
    {"frmFileRenamer", "cboFilePattern",
     "the pattern list has the file column's width; the open list shows its entries whole"},
    {"frmFileEffect", "cboFilePattern",
     "the pattern list has the file column's width; the open list shows its entries whole"},
    {"frmIconExt", "cboFilePattern",
     "the pattern list has the file column's width; the open list shows its entries whole"},
    {"frmFiletree", "cmdCopyPath*", "the two copy buttons are drawn 175 x 285 twips beside the labels they copy"},
};

// True when one entry matches both names. A trailing star makes a prefix test: "cmdShow*" chops to
// "cmdShow" and so matches "cmdShowLarge"; a lone "*" chops to an empty prefix, which every name
// starts with.
bool exempt(const QString& window, const QString& control) {
  // "*" stands for any name, a trailing "*" for any ending.
  const auto matches = [](const char* pattern, const QString& name) {
    const QString p = QLatin1String(pattern);
    return p.endsWith(QLatin1Char('*')) ? name.startsWith(p.chopped(1)) : name == p;
  };
  for (const Exemption& e : kExemptions)
    if (matches(e.window, window) && matches(e.control, control)) return true;
  return false;
}

// Parts of compound controls (a combo box's list, a spin box's text, a scroll area's
// viewport and contents) are the compound control's business.
bool insideCompound(const QWidget* control, const QWidget* window) {
  // Climbs from the parent up to, but not including, the window, stopping early at a null parent.
  for (const QWidget* w = control->parentWidget(); w && w != window; w = w->parentWidget())
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QAbstractScrollArea*>(w))
      return true;
  // Children named with a "qt_" prefix are also left out.
  return control->objectName().startsWith(QLatin1String("qt_"));
}

// Drops the ampersands that mark mnemonics, so they are not measured as text.
QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// Used only to show the caption in a fault's line, never to measure.
QString captionOf(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  return QString();
}

// The width the control's caption needs, or 0 where it shows none of its own.
int captionWidth(const QWidget* control) {
  // Word-wrapped and rich-text labels, and any label carrying the glimWholePath property, are not
  // measured; they return 0.
  if (auto* label = qobject_cast<const QLabel*>(control)) {
    if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
        label->property("glimWholePath").isValid())
      return 0;
    return label->sizeHint().width();
  }
  if (auto* box = qobject_cast<const QCheckBox*>(control)) return box->text().isEmpty() ? 0 : box->sizeHint().width();
  if (auto* option = qobject_cast<const QRadioButton*>(control))
    return option->text().isEmpty() ? 0 : option->sizeHint().width();
  if (auto* button = qobject_cast<const QPushButton*>(control)) {
    // The push button's own hint has a minimum width for short texts; the text is what counts.
    if (button->text().isEmpty()) return 0;
    // Margin and frame come from the button's own style; together with the text they make the
    // width.
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // Example: a 60-pixel text with margin 6 and frame 2 needs 60 + 6 + 4 = 70; a 16-pixel icon
    // adds 20 more, so 90.
    return button->fontMetrics().horizontalAdvance(plain(button->text())) + margin + 2 * frame + icon;
  }
  if (auto* group = qobject_cast<const QGroupBox*>(control)) {
    if (group->title().isEmpty()) return 0;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    // Asks the style where the title is drawn inside the box.
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // Title's right edge plus the same gap again on the right: a title from x=8 to x=57 needs 57 +
    // 1 + 8 = 66 pixels.
    return label.right() + 1 + label.left();
  }
  if (auto* combo = qobject_cast<const QComboBox*>(control)) {
    // What the closed box shows: its current entry beside the arrow.
    if (combo->currentText().isEmpty() || combo->isEditable()) return 0;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QSize text(combo->fontMetrics().horizontalAdvance(combo->currentText()), combo->fontMetrics().height());
    // The style adds the frame and the arrow around the current entry's text size.
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
  }
  return 0;
}

// The size the application's style gives a push button for its caption and picture: what
// it is drawn at without the advanced style's flat face, which has no padding of its own.
QSize styleHintOf(const QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  // The hint for the contents alone: some styles widen every text button to a least width,
  // which the small buttons drawn beside a box ("...") never had.
  const QString text = option.text;
  // The text is measured into contents below instead, so the style sizes only the contents it is
  // given.
  option.text.clear();
  if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  if (button->isFlat()) option.features |= QStyleOptionButton::Flat;
  const QFontMetrics metrics = button->fontMetrics();
  QSize contents(0, 0);
  if (!option.icon.isNull())
    contents = QSize(option.iconSize.width() + (option.text.isEmpty() ? 0 : 4), option.iconSize.height());
  if (!text.isEmpty()) {
    // With TextShowMnemonic the marking ampersand takes no width.
    const QSize textSize = metrics.size(Qt::TextShowMnemonic, text);
    contents = QSize(contents.width() + textSize.width(), qMax(contents.height(), textSize.height()));
  }
  // Uses the application's style with no widget, not button->style(), so a style set on the button
  // for a flat face does not change the hint.
  return QApplication::style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, nullptr);
}

// Every fault of one window, one line each.
QStringList faultsOf(QWidget* window) {
  QStringList faults;
  const QString name = window->objectName();
  for (QWidget* control : window->findChildren<QWidget*>()) {
    // Skips child windows, controls hidden within the window, parts of compound controls, and
    // controls of zero width or height.
    if (control->isWindow() || !control->isVisibleTo(window) || insideCompound(control, window) ||
        control->size().isEmpty())
      continue;
    // An unnamed control is shown, and matched against exemptions, by its class name.
    const QString id = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                       : control->objectName();
    const QString shown =
        id + (captionOf(control).isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(captionOf(control)));
    // Exemption is checked on id, so a pattern can match a class name when the control has no
    // object name.
    if (exempt(name, id)) continue;
    QWidget* parent = control->parentWidget();
    // Both rectangles are in the parent's coordinates: the control must fit wholly inside its
    // parent.
    if (!parent->rect().contains(control->geometry()))
      faults << QStringLiteral("%1 (%2,%3 %4x%5) lies outside its parent %6 (%7x%8)")
                    .arg(shown)
                    .arg(control->x())
                    .arg(control->y())
                    .arg(control->width())
                    .arg(control->height())
                    .arg(parent->objectName())
                    .arg(parent->width())
                    .arg(parent->height());
    // Mapped into window coordinates, so a control that fits its parent while the parent sticks
    // out of the window is still caught.
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    if (!window->rect().contains(inWindow))
      faults << QStringLiteral("%1 lies outside the client area (%2x%3)")
                    .arg(shown)
                    .arg(window->width())
                    .arg(window->height());
    // A button with a caption: a picture button may be drawn smaller than its frame wants.
    if (auto* button = qobject_cast<QPushButton*>(control); button && !button->text().isEmpty()) {
      const QSize hint = styleHintOf(button);
      // Short in either width or height is a fault.
      if (button->width() < hint.width() || button->height() < hint.height())
        faults << QStringLiteral("%1 is squeezed: %2x%3 pixels, its style asks for %4x%5")
                      .arg(shown)
                      .arg(button->width())
                      .arg(button->height())
                      .arg(hint.width())
                      .arg(hint.height());
    }
    // A control with no caption of its own returns 0 and so is never reported as cut.
    const int needed = captionWidth(control);
    if (needed > control->width())
      faults << QStringLiteral("%1 is cut: %2 pixels wide, its caption needs %3")
                    .arg(shown)
                    .arg(control->width())
                    .arg(needed);
  }
  return faults;
}

// make returns a new window; the test loop owns it and deletes it after checking.
struct WindowCase {
  const char* name;
  std::function<QWidget*()> make;
};

// The desktop font's size in points, and whether the advanced style (flat faces) is on.
class WindowsFitTest : public ::testing::TestWithParam<std::tuple<int, bool>> {
 protected:
  // Asserts the font is installed, so widths are not measured in a fallback family.
  void SetUp() override {
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    ErrorReporter::reset();
    // A program end that does nothing, so no window's code can end the test process.
    CoreHooks::setProgramEnd([] {});
    FormRegistry::instance().clear();
    // The modal runner does nothing, so a window that runs a dialog modally returns at once
    // instead of blocking.
    setModalRunner([](QDialog*) {});
    registerProgramParts();
    // Windows that take the whole screen take the one the tests run on.
    platformFake.screen.size = QApplication::primaryScreen()->size();
    previousFont_ = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points()));
    previousAdvancedStyle_ = Settings.AddOfficeBorder;
    // Empty turns the advanced style off, "1" turns it on.
    Settings.AddOfficeBorder = advancedStyle() ? QStringLiteral("1") : QString();
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // The JPEG frmExif is opened on.
    ASSERT_TRUE(picture.save(dir_.filePath(QStringLiteral("meadow.jpg")), "JPEG"));
    // The smallest GIF there is: one transparent pixel.
    static const unsigned char kPixelGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                                              0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                              0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // The GIF frmAnimGif is opened on.
    QFile gif(dir_.filePath(QStringLiteral("dot.gif")));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(reinterpret_cast<const char*>(kPixelGif), sizeof kPixelGif);
  }
  // Font and setting are put back before the registry is cleared, so the next case starts from the
  // desktop's own.
  void TearDown() override {
    QApplication::setFont(previousFont_);
    Settings.AddOfficeBorder = previousAdvancedStyle_;
    // Flushes widgets queued with deleteLater before the registry is cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::instance().clear();
    ErrorReporter::reset();
  }

  // 9 or 10, from the test's parameter.
  static int points() { return std::get<0>(GetParam()); }
  static bool advancedStyle() { return std::get<1>(GetParam()); }
  QString picturePath() const { return dir_.filePath(QStringLiteral("meadow.jpg")); }

  QFont previousFont_;
  QString previousAdvancedStyle_;
  QTemporaryDir dir_;
  FakePlatform platformFake;
  ScriptedPrompts prompts;
};

}  // namespace

// Collects every window's faults before failing, so one run lists all of them at each font size
// and style.
TEST_P(WindowsFitTest, EveryControlLiesInsideItsWindowAndShowsItsWholeCaption) {
  QImage preview(320, 240, QImage::Format_RGB32);
  preview.fill(Qt::darkBlue);
  const QString picture = picturePath();
  const QString gif = dir_.filePath(QStringLiteral("dot.gif"));
  const WindowCase windows[] = {
      {"frmToolbox", [] { return new frmToolbox; }},
      {"frmToolboxFile", [] { return new frmToolboxFile; }},
      {"frmFiletree", [] { return new frmFiletree; }},
      {"frmClipboard", [] { return new frmClipboard; }},
      {"frmShowLarge", [] { return new frmShowLarge; }},
      {"frmShowSmall", [] { return new frmShowSmall; }},
      {"frmShowDia", [] { return new frmShowDia; }},
      {"frmShowFS", [] { return new frmShowFS; }},
      {"frmImSmall", [] { return new frmImSmall; }},
      {"frmSplash", [] { return new frmSplash; }},
      {"frmFavorites", [] { return new frmFavorites; }},
      {"frmFindFile", [] { return new frmFindFile; }},
      {"frmFolderView", [] { return new frmFolderView; }},
      {"frmRename", [] { return new frmRename; }},
      {"frmFolderNewRen", [] { return new frmFolderNewRen; }},
      {"frmFileRenamer", [] { return new frmFileRenamer; }},
      {"frmFileEffect", [] { return new frmFileEffect; }},
      {"frmResize", [&preview] { return new frmResize(preview); }},
      {"frmColorise", [] { return new frmColorise; }},
      {"frmEncrypt", [] { return new frmEncrypt; }},
      {"frmSave", [] { return new frmSave; }},
      {"frmPrint", [] { return new frmPrint; }},
      {"frmExif", [&picture] { return new frmExif(picture); }},
      {"frmAnimGif", [&gif] { return new frmAnimGif(gif); }},
      {"frmInetScan", [] { return new frmInetScan; }},
      {"frmUpdate", [] { return new frmUpdate; }},
      {"frmIconExt", [] { return new frmIconExt; }},
      {"frmMagnify", [] { return new frmMagnify; }},
      {"frmOptions", [] { return new frmOptions; }},
      {"frmShortcuts", [] { return new frmShortcuts; }},
      {"frmUninstall", [] { return new frmUninstall; }},
      {"frmabout", [] { return new frmabout; }},
      {"frmDonation", [] { return new frmDonation; }},
      {"frmFrogs", [] { return new frmFrogs; }},
  };
  for (const WindowCase& w : windows) {
    // A QPointer turns null if the window deletes itself while being shown.
    QPointer<QWidget> window = w.make();
    ASSERT_FALSE(window.isNull()) << w.name;
    // Gives an unnamed window its case name, which the exemptions and fault lines use.
    if (window->objectName().isEmpty()) window->setObjectName(QLatin1String(w.name));
    window->show();
    // Lets layout and the window's show-time work run before anything is measured.
    QApplication::processEvents();
    // A window that deletes itself during show is reported and skipped rather than measured.
    if (window.isNull()) {
      ADD_FAILURE() << w.name << " closed itself on loading";
      continue;
    }
    const QStringList faults = faultsOf(window);
    EXPECT_TRUE(faults.isEmpty()) << w.name << " at " << points() << " points"
                                  << (advancedStyle() ? ", advanced style" : "") << ":\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    // Deletes the window, then flushes deferred deletes so none are pending when the next window
    // is built.
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Four runs of each test: 9 and 10 points, each with the advanced style off and on.
INSTANTIATE_TEST_SUITE_P(DesktopFonts, WindowsFitTest, ::testing::Combine(::testing::Values(9, 10), ::testing::Bool()));

// The web image preview is an image control, which keeps its place in twips and applies it
// whenever a picture resizes it: its place must be the one it is shown at.
TEST_P(WindowsFitTest, TheWebImagePreviewKeepsItsPlaceWhenAPictureResizesIt) {
  // Shown so its layout and its preview's place are set before reading positions.
  auto* scanner = new frmInetScan;
  scanner->show();
  QApplication::processEvents();
  auto* preview = scanner->findChild<ImageControl*>(QStringLiteral("imgPreview"));
  auto* address = scanner->findChild<QWidget*>(QStringLiteral("txtImgURL"));
  auto* caption = scanner->findChild<QWidget*>(QStringLiteral("lblFilenameC"));
  ASSERT_TRUE(preview && address && caption);
  // The place after showing is what a later resize must keep.
  const QPoint shownAt = preview->pos();
  // Resizes in twips, which also applies the kept place again.
  preview->resizeTwips(900, 600);  // what loading a small picture does
  EXPECT_EQ(preview->pos(), shownAt);
  // The preview must not cover the address box or the file name caption beside it.
  EXPECT_FALSE(preview->geometry().intersects(address->geometry()));
  EXPECT_FALSE(preview->geometry().intersects(caption->geometry()));
  // It must still lie wholly inside its parent.
  EXPECT_TRUE(preview->parentWidget()->rect().contains(preview->geometry()));
  delete scanner;
}

// The dialog is never shown and no colour is picked: the frame must be set from construction
// alone.
TEST_P(WindowsFitTest, TheHueDialogsSwatchIsFramedBeforeAColourIsPicked) {
  frmColorise dialog;
  auto* swatch = dialog.findChild<QFrame*>(QStringLiteral("picSelected"));
  ASSERT_NE(swatch, nullptr);
  // A frame width above 0 means the swatch is drawn framed.
  EXPECT_GT(swatch->frameWidth(), 0);
}
