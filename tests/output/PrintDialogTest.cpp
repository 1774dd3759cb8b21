/*
 * Tests frmPrint through subOpenPrintDialog, with all printer access replaced by PrinterSupport
 * hooks: printer names, the default-printer entry, per-printer defaults and a PDF output file in a
 * temporary folder. The modal runner returns at once, so the form stays loaded; each test fetches
 * it from FormRegistry and calls its click handlers directly. Prompts go to ScriptedPrompts, which
 * records them and gives scripted answers. A print therefore leaves a PDF that the tests inspect
 * by page count, media box and image colour space, and, when Ghostscript is installed, by rendered
 * pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "core/ErrorReporter.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "output/PrinterSupport.h"
#include "output/frmPrint.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindows.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"

namespace {

QImage solid(int width, int height, QColor colour = Qt::red) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts page objects: the lookahead leaves out "/Type /Pages", the page-tree node.
int pageCount(const QByteArray& pdf) {
  return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

class PrintDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    subInitGlobals();
    Settings = DefaultSettings;
    ErrorReporter::reset();
    FormRegistry::instance().clear();
    registerPictureForms();
    platformFake.screen.size = QSize(1024, 768);
    QLocale::setDefault(QLocale::c());
    PrinterSupport::resetHooks();
    // The default printer comes as "name,driver,port", like the entries used below.
    setPrinters({QStringLiteral("Office Laser")}, QStringLiteral("Office Laser,winspool,Ne00:"));
    PrinterSupport::hooks().pdfOutputFile = pdfPath();
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormRegistry::instance().clear();
    PrinterSupport::resetHooks();
  }

  // The lambdas hold copies of the lists. printerDefaults gives no defaults for any printer unless
  // a test replaces it.
  void setPrinters(QStringList names, QString entry) {
    PrinterSupport::hooks().printerNames = [names] { return names; };
    PrinterSupport::hooks().defaultPrinterEntry = [entry] { return entry; };
    PrinterSupport::hooks().printerDefaults = [](const QString&) { return std::nullopt; };
  }
  QString pdfPath() const { return dir_.filePath(QStringLiteral("print.pdf")); }
  // With the modal runner doing nothing, the opener returns with the dialog still loaded and
  // unshown, ready to be driven.
  frmPrint* open(const QImage& picture) {
    setModalRunner([](QDialog*) {});
    subOpenPrintDialog(picture);
    return qobject_cast<frmPrint*>(FormRegistry::instance().loaded(QStringLiteral("frmPrint")));
  }

  QTemporaryDir dir_;
  FakePlatform platformFake;
  ScriptedPrompts prompts;
};

// Each name is matched against the beginning of the default entry, and the last match wins. In
// {"AB", "A", "C"}, "A" also begins "AB,..." and comes later, so index 1 is chosen. With no match,
// or an empty entry, the first printer stays selected.
TEST_F(PrintDialogTest, TheDefaultPrinterIsPreselectedByItsNamesBeginning) {
  const struct {
    QStringList names;
    const char* entry;
    int selected;
  } cases[] = {
      {{"A", "AB", "C"}, "AB,winspool,Ne00:", 1},
      {{"AB", "A", "C"}, "AB,winspool,Ne00:", 1},  // a later match replaces an earlier one
      {{"X", "Y"}, "Z,winspool,Ne00:", 0},
      {{"X", "Y"}, "", 0},
  };
  for (const auto& c : cases) {
    setPrinters(c.names, QLatin1String(c.entry));
    QPointer<frmPrint> dialog = open(solid(20, 20));
    EXPECT_EQ(dialog->cboPrinter()->currentIndex(), c.selected) << c.entry;
    EXPECT_EQ(PrinterSupport::deviceName(), c.names.at(c.selected));
    EXPECT_EQ(dialog->cboQuality()->currentText(), QStringLiteral("Medium"));
    EXPECT_EQ(dialog->txtCopies()->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog->lblPrintQuality()->text().contains(QRegularExpression(QStringLiteral("^DPI: \\d+dpi$"))));
    dialog->cmdClose_Click();
  }
  EXPECT_EQ(strActiveForm, QStringLiteral("MDIFormMain"));
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(PrintDialogTest, ThePreviewChoosesTheOrientationAndTellsWhetherItFits) {
  // A quarter of the natural size in twips: 3.75 twips to a pixel.
  const struct {
    QSize size;
    bool landscape;
    const char* info;
  } cases[] = {
      {{716, 100}, false, "Print ok"},               // 2685 wide: still portrait
      {{717, 100}, true, "Print ok"},                // 2688.75 wide: landscape
      {{400, 1028}, false, "Print ok"},              // 3855 high fits portrait
      {{400, 1029}, false, "Image maybe to large"},  // 3858.75 high
      {{1028, 709}, true, "Print ok"},               // 3855 x 2658.75 fits landscape
      {{1028, 710}, true, "Image maybe to large"},   // 2662.5 high
      {{1029, 100}, true, "Image maybe to large"},   // 3858.75 wide
  };
  for (const auto& c : cases) {
    QPointer<frmPrint> dialog = open(solid(c.size.width(), c.size.height()));
    EXPECT_EQ(dialog->optOrientation(1)->isChecked(), c.landscape) << c.size.width() << "x" << c.size.height();
    EXPECT_EQ(dialog->lblInfo()->text(), QLatin1String(c.info)) << c.size.width() << "x" << c.size.height();
    EXPECT_EQ(dialog->width(), designPixels(c.landscape ? 9855 : 8760));  // the designed widths, grown with the font
    EXPECT_TRUE(dialog->imgPrintPreview()->isVisible() || !dialog->isVisible());
    EXPECT_EQ(dialog->imgPrintPreview()->widthTwips(), c.size.width() * 3.75);
    dialog->cmdClose_Click();
  }
  // 1028 pixels is 3855 twips, which fits portrait height but not landscape height, so choosing
  // landscape by hand turns the verdict into "too large".
  QPointer<frmPrint> dialog = open(solid(400, 1028));
  dialog->optOrientation(1)->setChecked(true);
  dialog->optOrientation_Click(1);  // by hand: the same preview judged for landscape
  EXPECT_EQ(dialog->lblInfo()->text(), QStringLiteral("Image maybe to large"));
  EXPECT_EQ(dialog->lblInfo()->toolTip(),
            QStringLiteral("The image you want to print is in all probability too large for one page..."));
  EXPECT_EQ(dialog->width(), designPixels(9855));
}

TEST_F(PrintDialogTest, CopiesCycleFromOneToTwenty) {
  QPointer<frmPrint> dialog = open(solid(20, 20));
  // Copies wrap in both directions: down from 1 gives 20, and up from 20 gives 1.
  dialog->udnCopies_DownClick();
  EXPECT_EQ(dialog->txtCopies()->text(), QStringLiteral("20"));
  dialog->udnCopies_UpClick();
  EXPECT_EQ(dialog->txtCopies()->text(), QStringLiteral("1"));
  dialog->udnCopies_UpClick();
  EXPECT_EQ(dialog->txtCopies()->text(), QStringLiteral("2"));
}

TEST_F(PrintDialogTest, HeaderLineNamesTheProgramAndTheTime) {
  EXPECT_EQ(fctPrintHeaderLine(QDateTime(QDate(2005, 3, 5), QTime(14, 7, 9))),
            QStringLiteral("         Glimmerpane - v.2.0\t [05 March 2005, 14:07:09]"));
  // The month name follows the default locale, which TearDown resets.
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(fctPrintHeaderLine(QDateTime(QDate(2005, 3, 5), QTime(14, 7, 9))),
            QStringLiteral("         Glimmerpane - v.2.0\t [05 März 2005, 14:07:09]"));
}

TEST_F(PrintDialogTest, DecliningPrintsNothingAndAMissingPictureIsRefused) {
  QPointer<frmPrint> dialog = open(solid(20, 20));
  // The confirmation is cancelled, so no PDF is written and the close button still reads
  // "&Cancel".
  prompts.answer(PromptAnswer::Cancel);
  dialog->cmdPrint_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane - Print"));
  EXPECT_EQ(prompts.last().text, QStringLiteral("Print image with printer: ''Office Laser''\r\n\r\n"
                                                "Copies: \t\t1 copies\r\nOrientation: \tPortrait\r\n"
                                                "Quality: \t\tMedium, DPI: 300dpi"));
  EXPECT_FALSE(QFile::exists(pdfPath()));
  EXPECT_EQ(dialog->cmdClose()->text(), QStringLiteral("&Cancel"));

  // Without a picture, the refusal comes with no confirmation first, making two prompts in all.
  dialog->imgPrint()->clearPicture();
  dialog->cmdPrint_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("No picture to print!"));
  EXPECT_EQ(prompts.count(), 2u);
}

TEST_F(PrintDialogTest, PrintsOnePagePerCopyWithThePictureAtItsPlace) {
  QPointer<frmPrint> dialog = open(solid(80, 40));
  // Two clicks make three copies, and quality index 0 is High at 600 dpi. After printing, the
  // close button reads "&Close".
  dialog->udnCopies_UpClick();
  dialog->udnCopies_UpClick();
  dialog->cboQuality()->setCurrentIndex(0);
  dialog->cmdPrint_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Copies: \t\t3 copies")));
  EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("High, DPI: 600dpi")));
  EXPECT_EQ(dialog->cmdClose()->text(), QStringLiteral("&Close"));
  EXPECT_EQ(dialog->lblPrintQuality()->text(), QStringLiteral("DPI: 600dpi"));
  const QByteArray pdf = contentOf(pdfPath());
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_EQ(pageCount(pdf), 3);

  const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
  if (gs.isEmpty()) GTEST_SKIP() << "ghostscript is not installed";
  const QString png = dir_.filePath(QStringLiteral("page.png"));
  QProcess render;
  // Page 1 is rendered at 72 dpi, so one pixel is one point of the page.
  render.start(gs, {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dFirstPage=1", "-dLastPage=1", "-sDEVICE=png16m", "-r72",
                    "-sOutputFile=" + png, pdfPath()});
  ASSERT_TRUE(render.waitForFinished(60000));
  const QImage page(png);
  ASSERT_FALSE(page.isNull());
  // 500 and 700 twips into the printable area: 25 and 35 points; 80 x 40 pixels: 60 x 30 points.
  const QPointF area = PrinterSupport::currentPrinter().pageLayout().paintRect(QPageLayout::Point).topLeft();
  const int left = qRound(area.x() + 25), top = qRound(area.y() + 35);
  const auto isRed = [&](int x, int y) {
    const QRgb p = page.pixel(x, y);
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
  };
  // The first two points lie inside the corners of the 60 x 30 point picture. The last three lie
  // left of it, right of it and below it.
  EXPECT_TRUE(isRed(left + 2, top + 2));
  EXPECT_TRUE(isRed(left + 57, top + 27));
  EXPECT_FALSE(isRed(left - 3, top + 15));
  EXPECT_FALSE(isRed(left + 63, top + 15));
  EXPECT_FALSE(isRed(left + 30, top + 33));
  // The header line stands above the picture: something dark on its lines.
  bool dark = false;
  // Looks for a dark pixel anywhere between the top of the printable area and the top of the
  // picture, within 200 points of the left edge.
  for (int y = int(area.y()); y < top && !dark; ++y)
    for (int x = int(area.x()); x < int(area.x()) + 200 && !dark; ++x) dark = qGray(page.pixel(x, y)) < 100;
  EXPECT_TRUE(dark);
}

TEST_F(PrintDialogTest, AWidePicturePrintsOnALandscapePage) {
  // 900 pixels is 3375 twips, above 2685, so landscape is preselected; the PDF's media box must
  // then be wider than it is high.
  QPointer<frmPrint> dialog = open(solid(900, 200, Qt::blue));
  ASSERT_TRUE(dialog->optOrientation(1)->isChecked());
  dialog->cmdPrint_Click();
  EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Orientation: \tLandscape")));
  const QString pdf = QString::fromLatin1(contentOf(pdfPath()));
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")).match(pdf);
  ASSERT_TRUE(box.hasMatch());
  EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
  EXPECT_EQ(pageCount(contentOf(pdfPath())), 1);
}

// A printer chosen in the list prints with its own colour mode and page size (and duplex,
// which a document printed to a file does not keep), not with those of the printer that was
// current before it.
TEST_F(PrintDialogTest, AChosenPrinterPrintsWithItsOwnDefaults) {
  // Each printer has its own defaults from the hook: the mono laser prints greyscale on A4, the
  // inkjet in colour on Letter.
  setPrinters({QStringLiteral("Mono Laser"), QStringLiteral("Colour Inkjet")},
              QStringLiteral("Mono Laser,winspool,Ne00:"));
  PrinterSupport::hooks().printerDefaults = [](const QString& name) -> std::optional<PrinterSupport::PrinterDefaults> {
    if (name == QLatin1String("Mono Laser"))
      return PrinterSupport::PrinterDefaults{QPrinter::GrayScale, QPrinter::DuplexNone, QPageSize(QPageSize::A4)};
    if (name == QLatin1String("Colour Inkjet"))
      return PrinterSupport::PrinterDefaults{QPrinter::Color, QPrinter::DuplexLongSide, QPageSize(QPageSize::Letter)};
    return std::nullopt;
  };
  // Collects the colour space name of every image object in the current PDF.
  const auto imageColourSpaces = [this] {
    // The picture's colour space in the document: grey for a grey print.
    const QString pdf = QString::fromLatin1(contentOf(pdfPath()));
    QStringList spaces;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("/Subtype\\s*/Image[^>]*?/ColorSpace\\s*/(\\w+)")).globalMatch(pdf))
      spaces << m.captured(1);
    return spaces;
  };

  QPointer<frmPrint> dialog = open(solid(40, 30));
  // A reference to the shared printer, so the later checks see each switch of printer.
  QPrinter& printer = PrinterSupport::currentPrinter();
  EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
  dialog->cmdPrint_Click();
  EXPECT_EQ(imageColourSpaces(), QStringList{QStringLiteral("DeviceGray")});

  dialog->cboPrinter()->setCurrentIndex(1);
  dialog->cboPrinter_Click();
  EXPECT_EQ(PrinterSupport::deviceName(), QStringLiteral("Colour Inkjet"));
  EXPECT_EQ(printer.colorMode(), QPrinter::Color);
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
  // The PDF is removed before the second print, so the check reads only the new document.
  QFile::remove(pdfPath());
  dialog->cmdPrint_Click();
  EXPECT_EQ(imageColourSpaces(), QStringList{QStringLiteral("DeviceRGB")});

  dialog->cboPrinter()->setCurrentIndex(0);
  dialog->cboPrinter_Click();
  EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_EQ(prompts.count(), 2u);  // the two confirmations
}

TEST_F(PrintDialogTest, AFailingDocumentIsReportedAndLeavesNoFile) {
  // The output file cannot be created under /proc. The print must then show an error prompt after
  // the confirmation and leave no file.
  PrinterSupport::hooks().pdfOutputFile = QStringLiteral("/proc/glimmerpane-print.pdf");
  QPointer<frmPrint> dialog = open(solid(20, 20));
  dialog->cmdPrint_Click();
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane - ERROR"));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/glimmerpane-print.pdf")));
}

}  // namespace
