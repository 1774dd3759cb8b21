/*
 * Opens the frmExif viewer on JPEG files written to a temporary folder and checks its listing
 * text, preview, value labels and messages. It also checks the shared globals strActiveForm and
 * bitAppBusy and the number of prompts ScriptedPrompts recorded. The fixture resets globals,
 * settings, error reporting, the form registry, the fake screen and the locale. It points
 * GLIMMERPANE_HOME at an empty folder, so the definitions INI exists only once a test calls
 * shipDefinitions or puts it beside the executable. writeJpeg encodes a real picture and puts an
 * ExifBuilder head in front of its data, so the viewer gets both a decodable image and an EXIF
 * segment.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "ExifFixtures.h"
#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "output/frmExif.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindows.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"

namespace {

// The listing's whole text when glimPA_exif.ini cannot be found.
const QString kNoDefinitions =
    QStringLiteral("Required EXIF definitions not found, cannot proceed (INI-file: glimPA_exif.ini)");

class ExifViewerTest : public ::testing::Test {
 protected:
  // The previous GLIMMERPANE_HOME is saved here and put back in TearDown, so each test sees only
  // its own home_ folder.
  void SetUp() override {
    subInitGlobals();
    Settings = DefaultSettings;
    ErrorReporter::reset();
    FormRegistry::instance().clear();
    registerPictureForms();
    platformFake.screen.size = QSize(1024, 768);
    QLocale::setDefault(QLocale::c());
    previousHome_ = qgetenv("GLIMMERPANE_HOME");
    qputenv("GLIMMERPANE_HOME", home_.path().toUtf8());
  }
  void TearDown() override {
    qputenv("GLIMMERPANE_HOME", previousHome_);
    QLocale::setDefault(QLocale::system());
    // Forms closed through deleteLater are destroyed before the registry is cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::instance().clear();
  }

  void shipDefinitions() {
    // Copies the definitions named by GLIM_EXIF_DEFINITIONS into the test's program home.
    ASSERT_TRUE(QFile::copy(QStringLiteral(GLIM_EXIF_DEFINITIONS), QDir(home_.path()).filePath("glimPA_exif.ini")));
  }

  // A real JPEG picture of the size, with the EXIF segment (if any) right behind its start.
  QString writeJpeg(const QString& name, QSize size, const QByteArray& exifHead = {}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    EXPECT_TRUE(writer.write(image));
    QByteArray bytes = buffer.data();
    // The EXIF head starts with its own FF D8 marker, so the encoder's first two bytes are dropped
    // to keep a single start-of-image marker.
    if (!exifHead.isEmpty()) bytes = exifHead + bytes.mid(2);
    return writeFile(name, bytes);
  }
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // IFD0 holds Make, Orientation and the added ExifOffset, so the sub-directory starts at 8 + 2 +
  // 3 * 12 + 4 = 50, the "ExifOffset: 50" the listing shows.
  static QByteArray cameraHead() {
    ExifBuilder b(ExifBuilder::Order::Motorola);
    b.first(b.ascii(271, "Canon")).first(b.shortValue(274, 1));
    b.exif(b.rationalValue(33434, 1, 250)).exif(b.rationalValue(33437, 56, 10));
    return b.jpeg();
  }

  QTemporaryDir dir_;
  QTemporaryDir home_;
  QByteArray previousHome_;
  FakePlatform platformFake;
  ScriptedPrompts prompts;
};

TEST_F(ExifViewerTest, ShowsPreviewInformationAndTheListing) {
  shipDefinitions();
  const QString path = writeJpeg(QStringLiteral("holiday.jpg"), QSize(640, 480), cameraHead());
  {
    frmExif viewer(path);
    // The viewer's window title and listing for the camera head, each tag on its own line with the
    // shipped texts.
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("EXIF-Data [Exchangeable-Image-File-Format-Standard]"));
    EXPECT_EQ(viewer.exifText()->toPlainText(),
              QStringLiteral("Make: Canon\nOrientation: Top left (normal)\nExifOffset: 50\n"
                             "ExposureTime: 1/250 s\nFNumber: f/5.6\n"));
    EXPECT_TRUE(viewer.exifText()->isReadOnly());
    EXPECT_TRUE(viewer.preview()->hasPicture());
    EXPECT_TRUE(viewer.valueLabel("lblType")->text().startsWith(QStringLiteral("JPG - JPEG / JFIF (")));
    EXPECT_EQ(viewer.valueLabel("lblName")->text(), QStringLiteral("holiday.jpg"));
    EXPECT_TRUE(viewer.valueLabel("lblSize")->text().endsWith(QStringLiteral(" KB")));
    EXPECT_FALSE(viewer.valueLabel("lblEdited")->text().isEmpty());
    EXPECT_EQ(viewer.valueLabel("lblWidth")->text(), QStringLiteral("640 Pixel (16.89 cm)"));
    EXPECT_EQ(viewer.valueLabel("lblHeight")->text(), QStringLiteral("480 Pixel (12.66 cm)"));
    EXPECT_EQ(viewer.valueLabel("lblColor")->text(), QStringLiteral("24-Bit"));
    EXPECT_EQ(strActiveForm, QStringLiteral("frmExif"));
    // The shared state shows the viewer busy and active while open. After cmdClose_Click and
    // leaving the scope, it is back to the main form and not busy.
    EXPECT_TRUE(bitAppBusy);
    viewer.cmdClose_Click();
  }
  EXPECT_EQ(strActiveForm, QStringLiteral("MDIFormMain"));
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(prompts.count(), 0u);
}

// With the shipped texts: a long time in seconds, a short one as a fraction, both in "s".
TEST_F(ExifViewerTest, ExposureTimesShowWithTheirUnit) {
  shipDefinitions();
  ExifBuilder b(ExifBuilder::Order::Intel);
  b.first(b.ascii(271, "Canon"));
  b.exif(b.rationalValue(33434, 30, 1)).exif(b.srationalValue(37377, 6, 1));
  const QString path = writeJpeg(QStringLiteral("night.jpg"), QSize(64, 48), b.jpeg());
  frmExif viewer(path);
  // IFD0 has Make plus the pointer, so ExifOffset is 8 + 2 + 2 * 12 + 4 = 38. ShutterSpeedValue 6
  // is 2^6, which shows as 1/64 s.
  EXPECT_EQ(viewer.exifText()->toPlainText(), QStringLiteral("Make: Canon\nExifOffset: 38\n"
                                                             "ExposureTime: 30 s\nShutterSpeedValue: 1/64 s\n"));
}

// None of these files exist. A path without a usable folder or a known extension gives "Invalid
// file", while .jpe and .jfif give "Invalid file-type". In each case the labels keep "<value>", no
// preview is loaded and no prompt is shown.
TEST_F(ExifViewerTest, SelectionsItRefuses) {
  shipDefinitions();
  const struct {
    QString path;
    QString text;
  } cases[] = {
      {QStringLiteral("/a.jpg"), QStringLiteral("Invalid file, cannot proceed")},
      {QStringLiteral("/pics/a.jp"), QStringLiteral("Invalid file, cannot proceed")},
      {QStringLiteral("/pics/picture"), QStringLiteral("Invalid file, cannot proceed")},
      {QStringLiteral("/pics/photo.jpe"), QStringLiteral("Invalid file-type, cannot proceed")},
      {QStringLiteral("/pics/photo.jfif"), QStringLiteral("Invalid file-type, cannot proceed")},
  };
  for (const auto& c : cases) {
    frmExif viewer(c.path);
    EXPECT_EQ(viewer.exifText()->toPlainText(), c.text) << qPrintable(c.path);
    EXPECT_EQ(viewer.valueLabel("lblName")->text(), QStringLiteral("<value>"));
    EXPECT_FALSE(viewer.preview()->hasPicture());
  }
  EXPECT_EQ(prompts.count(), 0u);
}

// Without definitions, only the listing fails. The preview still loads, and the type label begins
// with the extension as written, here "JPEG".
TEST_F(ExifViewerTest, MessagesOfTheListing) {
  const QString path = writeJpeg(QStringLiteral("NoDefs.JPEG"), QSize(40, 30), cameraHead());
  {
    frmExif viewer(path);
    EXPECT_EQ(viewer.exifText()->toPlainText(), kNoDefinitions);
    EXPECT_TRUE(viewer.preview()->hasPicture());
    EXPECT_TRUE(viewer.valueLabel("lblType")->text().startsWith(QStringLiteral("JPEG - JPEG / JFIF (")));
  }
  shipDefinitions();
  // With definitions, a JPEG that has no EXIF segment gets its own message, while its size labels
  // still fill.
  const QString plain = writeJpeg(QStringLiteral("plain.jpg"), QSize(40, 30));
  {
    frmExif viewer(plain);
    EXPECT_EQ(viewer.exifText()->toPlainText(), QStringLiteral("File is not in EXIF format."));
    EXPECT_EQ(viewer.valueLabel("lblWidth")->text(), QStringLiteral("40 Pixel (1.06 cm)"));
  }
  EXPECT_EQ(prompts.count(), 0u);
}

// A run with a program folder of its own (GLIMMERPANE_HOME) reads the definitions shipped
// beside the executable.
TEST_F(ExifViewerTest, DefinitionsShippedBesideTheExecutableAreFound) {
  // home_ stays empty, so the only copy of the definitions is in this folder. The executable
  // folder is cleared again at the end.
  QTemporaryDir beside;
  ASSERT_TRUE(QFile::copy(QStringLiteral(GLIM_EXIF_DEFINITIONS), QDir(beside.path()).filePath("glimPA_exif.ini")));
  setExecutableFolder(beside.path());
  const QString path = writeJpeg(QStringLiteral("holiday.jpg"), QSize(64, 48), cameraHead());
  {
    frmExif viewer(path);
    EXPECT_TRUE(viewer.exifText()->toPlainText().startsWith(QStringLiteral("Make: Canon\nOrientation: Top left")))
        << qPrintable(viewer.exifText()->toPlainText());
  }
  setExecutableFolder(QString());
  EXPECT_EQ(prompts.count(), 0u);
}

// A picture that cannot be decoded leaves the preview empty; the listing still shows and the
// failure is reported once, at the end of the loading.
TEST_F(ExifViewerTest, UndecodablePictureStillListsItsExifData) {
  shipDefinitions();
  // Nothing decodable follows the EXIF segment, so the preview fails while the listing succeeds.
  // Exactly one prompt appears, and it names error 481.
  const QString path = writeFile(QStringLiteral("broken.jpg"), cameraHead() + QByteArray("not a picture"));
  frmExif viewer(path);
  EXPECT_FALSE(viewer.preview()->hasPicture());
  EXPECT_TRUE(viewer.exifText()->toPlainText().startsWith(QStringLiteral("Make: Canon\n")));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("481"))) << qPrintable(prompts.last().text);
}

TEST_F(ExifViewerTest, EscClosesAndTheOpenerShowsItModally) {
  shipDefinitions();
  const QString path = writeJpeg(QStringLiteral("modal.jpg"), QSize(20, 20), cameraHead());
  QStringList modals;
  // The modal runner records each dialog's name and closes it with Esc. Opening twice shows that a
  // second open works after the first was closed.
  setModalRunner([&](QDialog* dialog) {
    modals << dialog->objectName();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &esc);
  });
  subOpenExifViewer(path);
  subOpenExifViewer(path);
  EXPECT_EQ(modals, QStringList({QStringLiteral("frmExif"), QStringLiteral("frmExif")}));
  // Deferred deletes run first, so the check sees whether the closed viewer was really unloaded.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FormRegistry::instance().isLoaded(QStringLiteral("frmExif")));
  EXPECT_EQ(strActiveForm, QStringLiteral("MDIFormMain"));
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(ExifViewerTest, DoubleClickOnThePreviewShowsItFullscreen) {
  shipDefinitions();
  const QString path = writeJpeg(QStringLiteral("full.jpg"), QSize(64, 48), cameraHead());
  frmExif viewer(path);
  bool shown = false;
  // The zero timer runs at the next processing of events. It records whether frmShowFS is loaded
  // and visible then, and closes it.
  QTimer::singleShot(0, [&] {
    QWidget* fullscreen = FormRegistry::instance().loaded(QStringLiteral("frmShowFS"));
    shown = fullscreen && fullscreen->isVisible();
    if (fullscreen) fullscreen->close();
  });
  viewer.imgSelected_DblClick();
  EXPECT_TRUE(shown);
}

}  // namespace
