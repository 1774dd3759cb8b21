/*
 * Calls subShowPicture with each source and mode, then checks the prompts shown, the window slots
 * taken and, for fullscreen and tile, the contents of the frmShowFS window. The fullscreen window
 * is shown modal, so its checks are queued on a zero timer that runs inside that modal loop and
 * then close the window so the call can return. The file source reads the browser selection that
 * selectFile sets, and the clipboard mode follows an open clipboard viewer's options, else the
 * stored settings.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "PictureFixtures.h"
#include "PictureWindowTestBase.h"
#include "core/Prompts.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindowSlots.h"
#include "pictures/ShowPicture.h"
#include "pictures/frmClipboard.h"
#include "pictures/frmImSmall.h"
#include "pictures/frmShowFS.h"

namespace {

using ShowPicture = PictureWindowTest;

// The warning given for a file whose extension is not one of these picture types.
const QString kPictureFileMessage =
    QStringLiteral("Please select a picture file (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico *.cur).");

// Runs the check on the fullscreen window once it is shown modal, then closes it.
void whenFullscreenShown(std::function<void(frmShowFS*)> check) {
  // A zero-delay single shot first runs once the modal window's event loop spins, and closing the
  // window there ends the modal show; if no frmShowFS is loaded, the assertion leaves the lambda
  // without closing anything.
  QTimer::singleShot(0, [check] {
    auto* window = qobject_cast<frmShowFS*>(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")));
    ASSERT_NE(window, nullptr);
    check(window);
    window->close();
  });
}

TEST_F(ShowPicture, SourcesWithoutAPictureTellTheUserAndOpenNothing) {
  // Paths short enough to stand whole in the warning.
  QTemporaryDir shortDir(QDir::tempPath() + QStringLiteral("/gp-XXXXXX"));
  const QString text = fixtures::writeBytes(shortDir.filePath(QStringLiteral("notes.txt")), "hello");
  const QString missing = shortDir.filePath(QStringLiteral("missing.JPG"));
  // Kept under 50 characters so the full path is expected word for word in the message.
  ASSERT_LT(missing.size(), 50);
  ImageControl empty;
  const struct {
    // An empty file name shows nothing; a text file gets the type warning and then the not-found
    // error; a missing JPG gets only the error; the unknown source pb shows nothing.
    const char* what;
    QString source;
    QString fileName;
    QStringList messages;
  } cases[] = {
      {"fileload, empty name", QStringLiteral("fileload"), {}, {}},
      {"fileload, no picture type",
       QStringLiteral("fileload"),
       text,
       {kPictureFileMessage, QStringLiteral("Error: File not found or invalid file.\n\n[File: ") + text + "]"}},
      {"fileload, missing JPG",
       QStringLiteral("fileload"),
       missing,
       {QStringLiteral("Error: File not found or invalid file.\n\n[File: ") + missing + "]"}},
      {"empty clipboard", QStringLiteral("cb"), {}, {QStringLiteral("Nothing to show, clipboard empty!")}},
      {"image without picture", QStringLiteral("img"), {}, {QStringLiteral("No picture loaded...")}},
      {"unknown source", QStringLiteral("pb"), {}, {}},
  };
  for (const auto& c : cases) {
    prompts.clear();
    // The image source reads the empty ImageControl, which holds no picture.
    subShowPicture(nullptr, QStringLiteral("ShowNew"), c.source, nullptr, &empty, c.fileName);
    QStringList shown;
    for (const auto& prompt : prompts.shown()) shown << prompt.text;
    EXPECT_EQ(shown, c.messages) << c.what;
    EXPECT_TRUE(pictureWindowsInUse().isEmpty()) << c.what;
  }
  // The last case, pb, shows no prompt after the clear at its start.
  EXPECT_EQ(prompts.shown().size(), 0u);
}

TEST_F(ShowPicture, AnEncryptedSelectionIsRefusedByTheExtensionTest) {
  // The extension jpg1 is not among the picture types, so the extension check alone refuses the
  // file.
  selectFile(fixtures::writeBytes(file("photo.jpg1"), QByteArray(10, 'x')));
  subShowPicture(nullptr, QStringLiteral("ShowDefault"), QStringLiteral("file"), nullptr, nullptr, QString());
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, kPictureFileMessage);
  EXPECT_TRUE(pictureWindowsInUse().isEmpty());
}

TEST_F(ShowPicture, DefaultNewAndUnknownModes) {
  selectFile(fixtures::write(file("photo.jpg"), fixtures::quarters(80, 60), "jpeg"));
  // Mode names are matched with their case: showdefault opens nothing.
  subShowPicture(nullptr, QStringLiteral("showdefault"), QStringLiteral("file"), nullptr, nullptr, QString());
  EXPECT_TRUE(pictureWindowsInUse().isEmpty());
  subShowPicture(nullptr, QStringLiteral("ShowDefault"), QStringLiteral("file"), nullptr, nullptr, QString());
  // ShowDefault fills slot 0 and ShowNew a further window in slot 1.
  subShowPicture(nullptr, QStringLiteral("ShowNew"), QStringLiteral("file"), nullptr, nullptr, QString());
  EXPECT_TRUE(PicWinSlots[0].inUse);
  EXPECT_TRUE(PicWinSlots[1].inUse);
  EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(ShowPicture, ClipboardModeFollowsTheOpenViewersOptionsElseTheStoredOnes) {
  QApplication::clipboard()->setImage(fixtures::quarters(80, 60));
  // Stored: the default window. The open viewer says a new window, maximised, not yet stored.
  Settings.CbView = QStringLiteral("0");
  Settings.CbFull = QStringLiteral("0");
  registerClipboardViewer();
  auto* viewer = formAs<frmClipboard>(QStringLiteral("frmClipboard"));
  ASSERT_NE(viewer, nullptr);
  // The options ticked in the open viewer override Settings: a new window, maximised.
  viewer->OptNewWin()->setChecked(true);
  viewer->chkAutoSizeFs()->setChecked(true);
  subShowPicture(nullptr, QStringLiteral("ShowClipboard"), QStringLiteral("cb"), nullptr, nullptr, QString());
  auto* window = qobject_cast<frmImSmall*>(PicWinSlots[1].window.data());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isMaximized());
  EXPECT_FALSE(PicWinSlots[0].inUse);
  mnuWindowCLOSEPWINS_Click();

  // Closed, the viewer's choice is what it stored.
  FormRegistry::instance().unload(QStringLiteral("frmClipboard"));
  ASSERT_EQ(Settings.CbView, QStringLiteral("1"));
  Settings.CbView = QStringLiteral("0");
  Settings.CbFull = QStringLiteral("0");
  subShowPicture(nullptr, QStringLiteral("ShowClipboard"), QStringLiteral("cb"), nullptr, nullptr, QString());
  auto* defaultWindow = qobject_cast<frmImSmall*>(PicWinSlots[0].window.data());
  ASSERT_NE(defaultWindow, nullptr);
  EXPECT_FALSE(defaultWindow->isMaximized());
  EXPECT_FALSE(PicWinSlots[1].inUse);
}

TEST_F(ShowPicture, FullscreenShowsThePictureWithoutFileLabelOrPrevNext) {
  selectFile(fixtures::write(file("photo.jpg"), fixtures::quarters(80, 60), "jpeg"));
  bool checked = false;
  whenFullscreenShown([&](frmShowFS* window) {
    EXPECT_EQ(window->lblFileName()->text(), QStringLiteral("<image>"));
    EXPECT_FALSE(window->cmdPrev()->isEnabled());
    EXPECT_FALSE(window->cmdNext()->isEnabled());
    EXPECT_TRUE(window->imgShow()->hasPicture());
    // Autosize starts unticked: the natural size, centred on the 1024 x 768 screen.
    EXPECT_DOUBLE_EQ(window->imgShow()->heightTwips(), 60 * 15);
    // Sixty pixels tall is 900 twips, and centred on 768 pixels the top is (768 - 60) x 15 / 2 =
    // 5310 twips.
    EXPECT_DOUBLE_EQ(window->imgShow()->topTwips(), (768 - 60) * 15 / 2.0);
    checked = true;
  });
  subShowPicture(nullptr, QStringLiteral("ShowFullscreen"), QStringLiteral("file"), nullptr, nullptr, QString());
  EXPECT_TRUE(checked);
}

TEST_F(ShowPicture, TileRepeatsThePictureOverTheWholeWindowInOneFill) {
  // A 1 x 1 tile must turn every pixel into its one colour, which the same modulo check covers.
  for (const QImage& tile : {fixtures::quarters(100, 100), fixtures::quarters(1, 1)}) {
    QApplication::clipboard()->setImage(tile);
    bool checked = false;
    whenFullscreenShown([&](frmShowFS* window) {
      EXPECT_TRUE(window->bitShowTile);
      EXPECT_TRUE(window->bitLockedMove);
      EXPECT_FALSE(window->fraTop()->isVisible());
      const QImage shown = window->grab().toImage();
      ASSERT_GE(shown.width(), 100);
      // Every pixel shows the tile's pixel at the same place modulo the tile's size.
      for (const QPoint p : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1), QPoint(160, 30),
                             QPoint(shown.width() / 2 + 7, shown.height() / 2 + 3)})
        EXPECT_EQ(QColor(shown.pixel(p)), QColor(tile.pixel(p.x() % tile.width(), p.y() % tile.height())))
            << p.x() << "," << p.y();
      checked = true;
    });
    subShowPicture(nullptr, QStringLiteral("ShowTile"), QStringLiteral("cb"), nullptr, nullptr, QString());
    EXPECT_TRUE(checked);
  }
}

TEST_F(ShowPicture, ModifiersPressedAloneLeaveTheTileOpenAndTheNextKeyClosesIt) {
  QApplication::clipboard()->setImage(fixtures::quarters(20, 20));
  bool checked = false;
  QTimer::singleShot(0, [&checked] {
    // A guarded pointer, since a close may delete the window and the checks must then not touch
    // it.
    QPointer<frmShowFS> window = qobject_cast<frmShowFS*>(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")));
    ASSERT_FALSE(window.isNull());
    const auto press = [&window](int key, Qt::KeyboardModifiers modifiers) {
      QKeyEvent event(QEvent::KeyPress, key, modifiers);
      QApplication::sendEvent(window, &event);
      QApplication::processEvents();
    };
    // Alt of Alt+F4, and the other modifiers a shortcut starts with.
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    } alone[] = {{Qt::Key_Alt, Qt::AltModifier},
                 {Qt::Key_Shift, Qt::ShiftModifier},
                 {Qt::Key_Control, Qt::ControlModifier},
                 {Qt::Key_Meta, Qt::MetaModifier},
                 {Qt::Key_AltGr, Qt::GroupSwitchModifier}};
    for (const auto& modifier : alone) {
      press(modifier.key, modifier.modifiers);
      EXPECT_TRUE(window && window->isVisible()) << "closed by " << modifier.key << " alone";
      // Stops if a modifier alone removed the window.
      if (!window) return;
    }
    press(Qt::Key_F4, Qt::AltModifier);
    // Alt+F4 after the lone modifiers closes the tile.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    checked = true;
    // Closed here if still open, so the modal show returns.
    if (window) window->close();
  });
  subShowPicture(nullptr, QStringLiteral("ShowTile"), QStringLiteral("cb"), nullptr, nullptr, QString());
  EXPECT_TRUE(checked);
}

}  // namespace
