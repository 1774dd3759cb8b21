/*
 * Builds each picture window in turn, finds its named buttons and renders every button's icon at
 * 22x22, once with a temporary icon theme and once with no theme name. Every name in the temporary
 * theme resolves to the same grey square. Each picture must be non-null, must differ from that
 * grey square and from every earlier button in its window, and must come out the same in both
 * passes. GreyTheme puts the global icon-theme settings back when it is destroyed. The fixture
 * clears the form registry and error reporter before and after each test, and sets the modal
 * runner to an empty lambda.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>

#include "app/Program.h"
#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/SharedState.h"
#include "mainwindow/frmToolbox.h"
#include "mainwindow/frmToolboxFile.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmShowFS.h"
#include "pictures/frmShowLarge.h"
#include "pictures/frmShowSmall.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"

namespace {

// The freedesktop names a theme may answer for buttons like these; the style asks for some
// of them for its own standard icons.
const char* const kThemeNames[] = {"edit-copy",
                                   "edit-paste",
                                   "edit-cut",
                                   "edit-delete",
                                   "edit-clear",
                                   "edit-find",
                                   "edit-rename",
                                   "document-save",
                                   "document-save-as",
                                   "document-open",
                                   "document-print",
                                   "document-properties",
                                   "view-refresh",
                                   "view-list-details",
                                   "view-list-icons",
                                   "view-presentation",
                                   "dialog-information",
                                   "dialog-password",
                                   "image-x-generic",
                                   "media-floppy",
                                   "media-playback-start",
                                   "go-previous",
                                   "go-next",
                                   "go-up",
                                   "folder",
                                   "folder-open",
                                   "folder-pictures",
                                   "window-maximize",
                                   "window-new",
                                   "applications-internet",
                                   "applications-graphics",
                                   "system-file-manager",
                                   "text-x-generic"};

// An icon theme whose every picture is the same flat grey square, the way a theme of
// symbolic glyphs reads on a button.
class GreyTheme {
 public:
  // Writes a theme named grey with one fixed 22-pixel directory holding one PNG per name in
  // kThemeNames. Only the search path is switched here; the theme name stays as it was until use()
  // picks it.
  GreyTheme() {
    const QString root = folder_.filePath(QStringLiteral("grey"));
    QDir().mkpath(root + QStringLiteral("/22x22/actions"));
    QFile index(root + QStringLiteral("/index.theme"));
    index.open(QIODevice::WriteOnly);
    index.write("[Icon Theme]\nName=grey\nDirectories=22x22/actions\n\n[22x22/actions]\nSize=22\nType=Fixed\n");
    index.close();
    QImage square(22, 22, QImage::Format_ARGB32);
    square.fill(QColor(190, 190, 190));
    for (const char* name : kThemeNames)
      square.save(root + QStringLiteral("/22x22/actions/") + QLatin1String(name) + QStringLiteral(".png"));
    // Saves the global search paths and theme name before changing them, so the destructor can
    // restore both after the test.
    previousPaths_ = QIcon::themeSearchPaths();
    previousName_ = QIcon::themeName();
    QIcon::setThemeSearchPaths({folder_.path()});
  }
  ~GreyTheme() {
    QIcon::setThemeSearchPaths(previousPaths_);
    QIcon::setThemeName(previousName_);
  }
  // An empty name means no theme at all, so each pass can switch between lookups with and without
  // the grey theme.
  static void use(bool on) { QIcon::setThemeName(on ? QStringLiteral("grey") : QString()); }

 private:
  QTemporaryDir folder_;
  QStringList previousPaths_;
  QString previousName_;
};

// One window under test: its name for failure messages, a factory making a fresh instance, and the
// object names of its buttons, looked up with findChild.
struct ButtonRow {
  const char* window;
  std::function<QWidget*()> make;
  QStringList buttons;
};

// Renders at the theme's 22x22 size and converts to ARGB32, so comparisons against the grey square
// and against other buttons compare pixels in one format.
QImage pictureOf(const QAbstractButton* button) {
  return button->icon().pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
}

class PictureButtons : public ::testing::Test {
 protected:
  // Registers the program parts into a freshly cleared registry, so no window left over from
  // another test is found.
  void SetUp() override {
    ErrorReporter::reset();
    FormRegistry::instance().clear();
    setModalRunner([](QDialog*) {});
    registerProgramParts();
  }
  void TearDown() override {
    // Runs deleteLater deletions still queued before the registry is cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::instance().clear();
    ErrorReporter::reset();
  }
  FakePlatform platformFake;
  ScriptedPrompts prompts;
};

}  // namespace

// Every picture button says what it does with a picture of its own: none shares another's
// in its window, and none changes with the desktop's icon theme.
TEST_F(PictureButtons, EachButtonShowsItsOwnPictureWhateverTheIconTheme) {
  // Both view windows share these buttons; frmShowSmall adds cmdPrev and cmdNext.
  const QStringList view = {"cmdCopy", "cmdPaste", "cmdSave", "cmdPrint", "cmdDelete", "cmdShow"};
  const ButtonRow rows[] = {
      {"frmShowLarge", [] { return new frmShowLarge; }, view},
      {"frmShowSmall", [] { return new frmShowSmall; }, view + QStringList{"cmdPrev", "cmdNext"}},
      {"frmClipboard",
       [] { return new frmClipboard; },
       {"cmdDelete", "cmdRefresh", "cmdShow", "cmdSaveTemp", "cmdLoadTemp", "cmdSave", "cmdPrint", "cmdInfo"}},
      {"frmToolboxFile",
       [] { return new frmToolboxFile; },
       {"cmdShow", "cmdOpenWithIE", "cmdOpenWithDef", "cmdSetFolder", "cmdLevelUp", "cmdCrypt", "cmdInfo",
        "cmdMoveCopyFiles(0)", "cmdMoveCopyFiles(1)", "cmdDelete", "cmdRename", "cmdFindFile"}},
      {"frmToolbox",
       [] { return new frmToolbox; },
       {"cmdShowLarge", "cmdShowSmall", "cmdShowDia", "cmdShowFolder", "cmdShowPbrush"}},
      {"frmShowFS", [] { return new frmShowFS; }, {"cmdPrev", "cmdNext", "cmdCopy"}},
  };
  // Declared before every window so the theme outlives them all. The grey image matches the square
  // saved into the theme.
  GreyTheme theme;
  QImage grey(22, 22, QImage::Format_ARGB32);
  grey.fill(QColor(190, 190, 190));
  for (const ButtonRow& row : rows) {
    QList<QImage> themed;
    // The themed pass comes first, so the unthemed pass has a list to compare against.
    for (bool withTheme : {true, false}) {
      GreyTheme::use(withTheme);
      QPointer<QWidget> window = row.make();
      window->show();
      // Lets show() and any queued setup finish before the icons are read.
      QApplication::processEvents();
      QList<QImage> pictures;
      for (const QString& name : row.buttons) {
        auto* button = window->findChild<QAbstractButton*>(name);
        // A missing button ends the whole test, since the pictures that follow would be compared
        // against the wrong names.
        ASSERT_NE(button, nullptr) << row.window << " " << name.toStdString();
        const QImage picture = pictureOf(button);
        EXPECT_FALSE(picture.isNull()) << row.window << " " << name.toStdString() << " shows no picture";
        EXPECT_NE(picture, grey) << row.window << " " << name.toStdString() << " shows the theme's picture";
        // Compares against every earlier button, so n buttons give n(n-1)/2 checks;
        // frmToolboxFile's 12 give 66.
        for (qsizetype other = 0; other < pictures.size(); ++other)
          EXPECT_NE(picture, pictures[other]) << row.window << ": " << name.toStdString() << " shows the picture of "
                                              << row.buttons[other].toStdString();
        pictures << picture;
      }
      if (withTheme)
        themed = pictures;
      else
        EXPECT_EQ(pictures, themed) << row.window << " shows other pictures without the theme";
      // The window is deleted and deferred deletions are flushed, so the next pass builds a fresh
      // window with nothing left over from this one.
      delete window.data();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}
