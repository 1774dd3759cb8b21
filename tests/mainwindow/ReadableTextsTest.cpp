#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmShowLarge.h"

namespace {

// The width a text needs to be read whole in its control: the indicator, its spacing and
// the text for check boxes and option buttons; the text inside the frame for the others.
int neededWidth(QWidget* control, const QString& text) {
  if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) return control->sizeHint().width();
  const int frame = qobject_cast<QLabel*>(control) ? 2 * static_cast<QLabel*>(control)->frameWidth() : 0;
  return control->fontMetrics().horizontalAdvance(text) + frame;
}

// The part of a control the user sees: clipped by every parent up to the main window, so a
// control standing outside its window (or a window wider than its frame) counts as cut.
QRect shownPart(QWidget* control) {
  QRect shown = control->rect();
  QWidget* inner = control;
  for (QWidget* outer = control->parentWidget(); outer; inner = outer, outer = outer->parentWidget()) {
    shown.translate(inner->pos());
    shown &= qobject_cast<QMdiSubWindow*>(outer) ? outer->contentsRect() : outer->rect();
    if (outer->isWindow()) break;
  }
  return shown;
}

// Every visible text of a window that is cut: the part of its control the user sees is
// narrower than the text needs.
QStringList cutTexts(QWidget* window) {
  QStringList cut;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (!control->isVisibleTo(window)) continue;
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
      text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
      text = label->text();
    if (text.isEmpty()) continue;
    const QRect shown = shownPart(control);
    const int needed = neededWidth(control, text);
    if (shown.width() < needed)
      cut << QStringLiteral("\"%1\": %2 of %3 pixels shown, needs %4")
                 .arg(text)
                 .arg(shown.width())
                 .arg(control->width())
                 .arg(needed);
  }
  return cut;
}

}  // namespace

// The large view and the browser as the start-up lays them out, with a picture chosen so
// that every label shows its text, on the desktop's own sans-serif font.
class ReadableTextsTest : public MainWindowTest {
 protected:
  void startWithAPictureChosen(QSize screenSize) {
    ASSERT_TRUE(pictures.isValid());
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(pictures.filePath(QStringLiteral("meadow.jpg")), "JPEG"));
    haveSettingsFile(QStringLiteral("[PATH]\nDEFPATH=%1\n").arg(pictures.path()));
    registerPictureForms();
    registerViewForms();
    registerBrowserForms();
    screen = screenSize;
    start();
    ASSERT_EQ(result, MDIFormMain::StartResult::Running);
    main->showAfterLoad();
    frmFiletree* browser = frmFiletree::instance();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->FileList()->listCount(), 1);
    browser->FileList()->setSelected(0, true);
    ASSERT_FALSE(browser->lblFileName()->text().isEmpty());
  }

  void expectEveryTextReadable() {
    for (const char* form : {"frmShowLarge", "frmFiletree"}) {
      QWidget* window = FormRegistry::instance().loaded(QLatin1String(form));
      ASSERT_NE(window, nullptr) << form;
      const QStringList cut = cutTexts(window);
      EXPECT_TRUE(cut.isEmpty()) << form << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
    }
  }

  QTemporaryDir pictures;
};

TEST_F(ReadableTextsTest, EveryTextOfTheLargeViewAndTheBrowserFitsInLayoutOne) {
  startWithAPictureChosen(QSize(1280, 1024));
  EXPECT_EQ(main->lastLayout(), 1);
  expectEveryTextReadable();
}

TEST_F(ReadableTextsTest, EveryTextOfTheLargeViewAndTheBrowserFitsInTheCompactLayout) {
  startWithAPictureChosen(QSize(800, 600));
  EXPECT_EQ(main->lastLayout(), 2);
  expectEveryTextReadable();
}
