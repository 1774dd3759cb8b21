/*
 * Drives the resize and colorise dialogs through their widgets and click handlers. It checks the
 * shared globals they set, the active-form name and busy flag while a dialog is open, and the
 * messages captured by ScriptedPrompts. Each fixture calls subResetEffectDialogVariables before
 * building a dialog, so results from an earlier test cannot leak in.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/FormRegistry.h"
#include "core/SharedState.h"
#include "effects/GraficState.h"
#include "effects/frmColorise.h"
#include "effects/frmResize.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmShowFS.h"
#include "support/ScriptedPrompts.h"

class ResizeDialogTest : public ::testing::Test {
 protected:
  // The old size must be set before construction, because the dialog fills its boxes from it. The
  // 64x48 image only feeds the preview.
  void SetUp() override {
    subResetEffectDialogVariables();
    lngResizeOldWidth = 640;
    lngResizeOldHeight = 480;
    strActiveForm = QStringLiteral("MDIFormMain");
    dialog = std::make_unique<frmResize>(QImage(64, 48, QImage::Format_RGB32));
  }
  // Box order is width, height, width percent, height percent.
  QStringList boxes() const {
    QStringList texts;
    for (int i = 0; i < 4; ++i) texts << dialog->txtSize(i)->text();
    return texts;
  }
  // Types into a box as the user does: the key presses, each released.
  void type(int index, const QString& text) {
    // selectAll makes the typed text replace the old contents. Digits map to Key_0 onward and
    // letters to Key_A onward, so the box's input handling sees real key events.
    QLineEdit* box = dialog->txtSize(index);
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) {
      const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A');
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &release);
    }
  }

  // Captures message boxes instead of showing them, so tests can read their text.
  ScriptedPrompts prompts;
  std::unique_ptr<frmResize> dialog;
};

TEST_F(ResizeDialogTest, OpensAtTheCurrentSize) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Resize Picture"));
  EXPECT_EQ(boxes(), QStringList({"640", "480", "100", "100"}));
  EXPECT_EQ(dialog->lblOldWidth()->text(), QStringLiteral("640 Pixel"));
  EXPECT_TRUE(dialog->chkAspect()->isChecked());
  EXPECT_TRUE(dialog->chkSmooth()->isChecked());
  EXPECT_FALSE(dialog->txtSize(2)->isEnabled());
  EXPECT_EQ(strActiveForm, QStringLiteral("frmResize"));
  EXPECT_TRUE(bitAppBusy);
  dialog.reset();
  EXPECT_EQ(strActiveForm, QStringLiteral("MDIFormMain"));
  EXPECT_FALSE(bitAppBusy);
}

// The height follows the rounded percentage. 320 of 640 is 50%, giving 240. 100 of 640 is 15.6%,
// which rounds to 16, and 16% of 480 is 76.8, giving 77.
TEST_F(ResizeDialogTest, TypingKeepsTheBoxesInStep) {
  type(0, QStringLiteral("320"));
  EXPECT_EQ(boxes(), QStringList({"320", "240", "50", "50"}));
  type(0, QStringLiteral("100"));
  EXPECT_EQ(boxes(), QStringList({"100", "77", "16", "16"}));
  type(0, QStringLiteral("1x0"));  // letters are swallowed
  EXPECT_EQ(dialog->txtSize(0)->text(), QStringLiteral("10"));
}

TEST_F(ResizeDialogTest, MoreThanFiveHundredPercentResetsWithTheMessage) {
  dialog->optAction(1)->setChecked(true);
  type(2, QStringLiteral("501"));
  EXPECT_EQ(boxes(), QStringList({"640", "480", "100", "100"}));
  ASSERT_GE(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("You cannot resize the picture more than 500%"));
}

// 2147483648 is one past the largest int, so it is refused as a height. 2401 is just over 500% of
// 480. Later, 3200 is exactly 500% of 640 and is accepted. Width and height set directly need not
// keep the aspect.
TEST_F(ResizeDialogTest, ApplyChecksTheSizesAndTheLimitAgain) {
  dialog->txtSize(0)->setText(QString());
  dialog->cmdApply_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please enter a valid size for the width!"));
  EXPECT_FALSE(bitResizeOK);
  dialog->txtSize(0)->setText(QStringLiteral("100"));
  dialog->txtSize(1)->setText(QStringLiteral("2147483648"));
  dialog->cmdApply_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please enter a valid size for the height!"));
  dialog->txtSize(1)->setText(QStringLiteral("2401"));
  dialog->cmdApply_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("You cannot resize the picture more than 500%"));
  EXPECT_EQ(boxes(), QStringList({"640", "480", "100", "100"}));
  EXPECT_FALSE(bitResizeOK);

  dialog->txtSize(0)->setText(QStringLiteral("3200"));
  dialog->txtSize(1)->setText(QStringLiteral("77"));
  dialog->chkSmooth()->setChecked(false);
  dialog->cmdApply_Click();
  EXPECT_TRUE(bitResizeOK);
  EXPECT_EQ(lngResizeNewWidth, 3200);
  EXPECT_EQ(lngResizeNewHeight, 77);
  EXPECT_FALSE(bitResizeGoodQuality);
}

// Cancel clears bitResizeOK but leaves the new sizes untouched.
TEST_F(ResizeDialogTest, CancelLeavesTheSizesAlone) {
  lngResizeNewWidth = 12;
  dialog->cmdCancel_Click();
  EXPECT_FALSE(bitResizeOK);
  EXPECT_EQ(lngResizeNewWidth, 12);
}

// A double click on the preview shows the whole picture fullscreen over the dialog, and the
// dialog has the focus back when it closes; an empty preview shows nothing.
TEST_F(ResizeDialogTest, ADoubleClickOnThePreviewShowsThePictureFullscreen) {
  // Picture forms are registered so frmShowFS can be looked up by name. The registry is cleared
  // before and after so other tests see none of it.
  FormRegistry::instance().clear();
  registerPictureForms();
  QImage picture(640, 480, QImage::Format_RGB32);
  picture.fill(Qt::green);
  dialog.reset();
  dialog = std::make_unique<frmResize>(picture);
  QSize shown;
  QWidget* owner = nullptr;
  // The timer inspects and closes the fullscreen window. The checks after sendEvent rely on it
  // having run during the double-click handling.
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<frmShowFS*>(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")));
    ASSERT_NE(window, nullptr);
    shown = window->imgShow()->picture().naturalSize();
    owner = window->parentWidget();
    window->close();
  });
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), dialog->imgPreview()->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(dialog->imgPreview(), &twice);
  EXPECT_EQ(shown, QSize(640, 480));
  EXPECT_EQ(owner, dialog.get());
  EXPECT_EQ(strActiveForm, QStringLiteral("frmResize"));
  EXPECT_EQ(prompts.count(), 0u);
  // Delivers pending deferred deletions so the closed window is really gone before the
  // empty-preview part.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  dialog.reset();
  // An empty QImage gives an empty preview, so a double click loads no window and raises no
  // prompt.
  dialog = std::make_unique<frmResize>(QImage());
  dialog->imgPreview_DblClick();
  EXPECT_EQ(FormRegistry::instance().loaded(QStringLiteral("frmShowFS")), nullptr);
  EXPECT_EQ(prompts.count(), 0u);
  FormRegistry::instance().clear();
}

class ColoriseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    subResetEffectDialogVariables();
    strActiveForm = QStringLiteral("MDIFormMain");
    dialog = std::make_unique<frmColorise>();
  }
  std::unique_ptr<frmColorise> dialog;
};

// Each 40 columns is one hue unit, with column 40 being red 0. Column 1 gives (1-40)/40 = -0.975,
// and column 42 gives 2/40 = 0.05.
TEST_F(ColoriseDialogTest, APickChoosesTheHueOfTheColumn) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose Hue"));
  EXPECT_FALSE(dialog->cmdOK()->isEnabled());
  struct Case {
    int column;
    float hue;
    const char* hex;
  } cases[] = {{40, 0.0f, "FF0000"},  {1, -0.975f, "FF00F9"}, {80, 1.0f, "FFFF00"},  {120, 2.0f, "00FF00"},
               {160, 3.0f, "00FFFF"}, {200, 4.0f, "0000FF"},  {42, 0.05f, "FF0D00"}, {240, 5.0f, "FF00FF"}};
  for (const Case& c : cases) {
    dialog->pickAt(c.column, 5);
    EXPECT_FLOAT_EQ(sngColoriseHue, c.hue) << c.column;
    EXPECT_EQ(dialog->txtHexVal()->text(), QLatin1String(c.hex)) << c.column;
  }
  EXPECT_TRUE(dialog->cmdOK()->isEnabled());
  // Past the last stripe the hue stays at the last one.
  dialog->pickAt(dialog->picHue()->width() - 1, 5);
  EXPECT_FLOAT_EQ(sngColoriseHue, 5.0f);
  EXPECT_FLOAT_EQ(frmColorise::fctHueOfColumn(400), 5.0f);
}

// Column 0, row 0, the full width and the full height all lie outside the strip. No pick happens,
// OK stays disabled and the hex box stays empty. Applying that empty hex text changes nothing.
TEST_F(ColoriseDialogTest, EdgesChangeNothing) {
  dialog->pickAt(0, 5);
  dialog->pickAt(40, 0);
  dialog->pickAt(dialog->picHue()->width(), 5);
  dialog->pickAt(40, dialog->picHue()->height());
  EXPECT_FALSE(dialog->cmdOK()->isEnabled());
  EXPECT_TRUE(dialog->txtHexVal()->text().isEmpty());
  dialog->subApplyHexValue();
  EXPECT_FALSE(dialog->cmdOK()->isEnabled());
}

TEST_F(ColoriseDialogTest, HexValueGivesTheHueBack) {
  // Column 41 is hue 0.025. Green becomes 0.025*255 = 6.375, rounded to 6, so reading the hex back
  // gives 6/255. The round trip is not exact.
  dialog->pickAt(41, 5);
  EXPECT_EQ(dialog->txtHexVal()->text(), QStringLiteral("FF0600"));
  dialog->subApplyHexValue();
  EXPECT_NEAR(sngColoriseHue, 6.0f / 255.0f, 1e-6);
}

TEST_F(ColoriseDialogTest, OkAndCancel) {
  dialog->pickAt(120, 5);
  dialog->cmdOK_Click();
  EXPECT_TRUE(bitColoriseOK);
  EXPECT_FLOAT_EQ(sngColoriseHue, 2.0f);
  // Building a second dialog clears bitColoriseOK. Its cancel also resets the hue to 0.
  frmColorise second;
  EXPECT_FALSE(bitColoriseOK);
  second.pickAt(120, 5);
  second.cmdCancel_Click();
  EXPECT_FALSE(bitColoriseOK);
  EXPECT_FLOAT_EQ(sngColoriseHue, 0.0f);
}
