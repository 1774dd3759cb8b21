/*
 * Tests the batch "Visual Effects" window, which applies one chosen effect to the files selected
 * in a folder list and writes the results into a new subfolder under a target root. Each test
 * writes small pictures into the fixture's temporary folder, which becomes strSelFolder so the
 * window opens there. It then sets up the window through its own controls, answers the upcoming
 * message boxes in advance, and runs the window's actions. The checks cover output files, message
 * texts, the options stored in Settings, and which controls are enabled. While the window is open
 * it is the active form and the program is busy; only closing it gives control back to
 * MDIFormMain.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "../browser/BrowserFixture.h"
#include "EffectDialogAnswers.h"
#include "browser/FolderTree.h"
#include "core/DriveFolderLists.h"
#include "core/FormCalls.h"
#include "core/ProgressBar.h"
#include "core/WindowHelpers.h"
#include "effects/EffectsEngine.h"
#include "effects/GraficState.h"
#include "effects/RegisterEffects.h"
#include "effects/frmFileEffect.h"
#include "pictures/ImageControl.h"

namespace {

QString str(const char* text) { return QString::fromUtf8(text); }

// The \r separates the two lines of the message text.
const char* const kConfirmResize = "You're about to 'Resize' the selected files...\rAre you sure about this ?";

class FileEffectWindow : public BrowserTest {
 protected:
  // strSelFolder points the window's folder list and target root at the temporary folder. Dialog
  // answers and dialog variables are cleared so earlier tests leave nothing behind.
  void SetUp() override {
    BrowserTest::SetUp();
    EffectBox = {975, 810};
    answerEffectDialogs({});
    subResetEffectDialogVariables();
    strSelFolder = dir.path();
  }
  void TearDown() override {
    answerEffectDialogs({});
    BrowserTest::TearDown();
  }

  // Destroying the returned window, as reset does in the first test, stores its options back to
  // Settings and makes MDIFormMain active again.
  std::unique_ptr<frmFileEffect> open() { return std::make_unique<frmFileEffect>(); }

  // Every picture is filled with one colour. An ASSERT failure here only leaves this helper, so
  // the calling test carries on.
  void writePicture(const char* name, int w, int h, const char* format = "JPEG") {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 150));
    ASSERT_TRUE(image.save(path(str(name)), format)) << name;
  }
  // The effect is picked by its visible text, and a name missing from the list fails the test.
  static void choose(frmFileEffect& w, const char* effect) {
    const int index = w.cboEffect->findText(str(effect));
    ASSERT_GE(index, 0) << effect;
    w.cboEffect->setCurrentIndex(index);
  }
  // The list is refreshed first so that files written after the window opened are listed before
  // everything is selected.
  static void selectAll(frmFileEffect& w) {
    w.flbFiles->refresh();
    w.cmdSelectAll->click();
  }
  static void selectOnly(frmFileEffect& w, const QStringList& names) {
    w.flbFiles->refresh();
    w.flbFiles->setAllSelected(false);
    for (int i = 0; i < w.flbFiles->listCount(); ++i)
      if (names.contains(w.flbFiles->entry(i))) w.flbFiles->setSelected(i, true);
    w.subRefreshSelection();
  }
  // Names are sorted, so comparisons with expected lists do not depend on the order the folder
  // returns them in.
  QStringList outFiles(const char* sub = "out") const {
    return QDir(path(str(sub))).entryList(QDir::Files, QDir::Name);
  }
  QStringList texts() const {
    QStringList all;
    for (const auto& shown : prompts.shown()) all << shown.text;
    return all;
  }
  // The window's controls a run switches off, with their state.
  static std::vector<bool> inputsEnabled(const frmFileEffect& w) {
    return {w.drvDrives->isEnabled(),      w.dirDirectory->isEnabled(),  w.flbFiles->isEnabled(),
            w.cboFilePattern->isEnabled(), w.cmdSelectAll->isEnabled(),  w.cmdSelectNone->isEnabled(),
            w.cboEffect->isEnabled(),      w.cmdTargetRoot->isEnabled(), w.txtSubfolder->isEnabled(),
            w.cboFileType->isEnabled(),    w.imPrev->isEnabled()};
  }
  // These are the states after a run: every input is on, Close reads "&Close" and is enabled with
  // an empty tag, the title-bar close works and the bar reads -1. The window is still the active
  // form and bitAppBusy stays set while it is open.
  static void expectIdle(const frmFileEffect& w) {
    for (bool on : inputsEnabled(w)) EXPECT_TRUE(on);
    EXPECT_EQ(w.cmdClose->text(), str("&Close"));
    EXPECT_TRUE(w.cmdClose->isEnabled());
    EXPECT_EQ(w.closeTag(), QString());
    EXPECT_FALSE(fctCloseButtonDisabled(&w));
    EXPECT_EQ(w.prgFiles->Position(), -1);
    EXPECT_EQ(strActiveForm, str("frmFileEffect"));
    EXPECT_TRUE(bitAppBusy);
  }
};

TEST_F(FileEffectWindow, OpensInTheBrowserFolderWithTheStoredOptions) {
  writePicture("a.jpg", 8, 8);
  writePicture("b.bmp", 8, 8, "BMP");
  writeBytes(str("notes.txt"), "x");
  Settings.FileTypeEffect = str("0");
  Settings.JPGQualityEffect = str("65");
  Settings.ResizeOpt = str("1");
  auto w = open();
  EXPECT_EQ(w->windowTitle(), str("Visual Effects"));
  EXPECT_EQ(strActiveForm, str("frmFileEffect"));
  EXPECT_TRUE(bitAppBusy);
  EXPECT_EQ(w->strTargetRoot, dir.path());
  EXPECT_EQ(w->lblTargetRoot->text(), fctShortenText(dir.path(), 50));
  // a.jpg and b.bmp are counted but notes.txt is not, under the default pattern at index 8 of 9.
  EXPECT_EQ(w->lblFilesCount->text(), str("Total files : 2"));
  EXPECT_EQ(w->lblSelectedCount->text(), str("Selected : 0"));
  EXPECT_EQ(w->cboFilePattern->count(), 9);
  EXPECT_EQ(w->cboFilePattern->currentIndex(), 8);
  EXPECT_EQ(w->cboEffect->count(), 38);
  EXPECT_EQ(w->cboEffect->currentText(), str("<no effect>"));
  EXPECT_EQ(w->cboFileType->currentIndex(), 0);
  // File type 0 keeps the quality box disabled. The stored quality still shows, and choosing type
  // 1 below enables the box.
  EXPECT_FALSE(w->txtQuality->isEnabled());
  EXPECT_EQ(w->txtQuality->text(), str("65"));
  // ResizeOpt "1" selects the second preset, whose sizes are 75x55. All resize controls stay
  // disabled until Resize is chosen.
  EXPECT_TRUE(w->optResSize[1]->isChecked());
  EXPECT_EQ(w->txtMaxWidth->text(), str("75"));
  EXPECT_EQ(w->txtMaxHeight->text(), str("55"));
  for (QWidget* resizeOnly : std::initializer_list<QWidget*>{w->txtMaxWidth, w->txtMaxHeight, w->optResSize[0],
                                                             w->optResSize[1], w->chkGoodQuality})
    EXPECT_FALSE(resizeOnly->isEnabled());
  EXPECT_TRUE(w->chkGoodQuality->isChecked());
  EXPECT_FALSE(w->cmdAction->isEnabled());

  w->cboFileType->setCurrentIndex(1);
  EXPECT_TRUE(w->txtQuality->isEnabled());
  w->txtQuality->setText(str("70"));
  // Destroying the window saves type 1 and quality 70, makes MDIFormMain active and clears busy.
  w.reset();
  EXPECT_EQ(Settings.FileTypeEffect, str("1"));
  EXPECT_EQ(Settings.JPGQualityEffect, str("70"));
  EXPECT_EQ(strActiveForm, str("MDIFormMain"));
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(FileEffectWindow, ApplyIsEnabledOnlyWhenARunCanStart) {
  writePicture("a.jpg", 8, 8);
  writePicture("b.jpg", 8, 8);
  bool hueConfirmed = false;
  // Choosing Colorise opens the hue dialog at once. This answer confirms it only when hueConfirmed
  // is set.
  answerEffectDialogs({}, [&] {
    bitColoriseOK = hueConfirmed;
    sngColoriseHue = 0.0f;  // pure red
  });
  auto w = open();
  selectAll(*w);
  w->txtSubfolder->setText(str("out"));
  choose(*w, "Invert");
  EXPECT_TRUE(w->cmdAction->isEnabled());

  const struct {
    const char* name;
    std::function<void(frmFileEffect&)> change;
    bool enabled;
  } cases[] = {
      {"no effect", [](frmFileEffect& f) { choose(f, "<no effect>"); }, false},
      {"separator", [](frmFileEffect& f) { f.cboEffect->setCurrentIndex(12); }, false},
      {"no subfolder", [](frmFileEffect& f) { f.txtSubfolder->clear(); }, false},
      {"dot", [](frmFileEffect& f) { f.txtSubfolder->setText(str(".")); }, false},
      {"dot dot", [](frmFileEffect& f) { f.txtSubfolder->setText(str("..")); }, false},
      {"blanks", [](frmFileEffect& f) { f.txtSubfolder->setText(str("   ")); }, false},
      {"nothing selected", [](frmFileEffect& f) { f.cmdSelectNone->click(); }, false},
      {"resize with sizes", [](frmFileEffect& f) { choose(f, "Resize"); }, true},
      {"resize without width",
       [](frmFileEffect& f) {
         choose(f, "Resize");
         f.txtMaxWidth->clear();
       },
       false},
      {"resize with zero height",
       [](frmFileEffect& f) {
         choose(f, "Resize");
         f.txtMaxHeight->setText(str("0"));
       },
       false},
      {"colorise cancelled",
       [&](frmFileEffect& f) {
         hueConfirmed = false;
         choose(f, "Colorise");
       },
       false},
      {"colorise red",
       [&](frmFileEffect& f) {
         hueConfirmed = true;
         choose(f, "Colorise");
       },
       true},
  };
  // Each case starts from the same base (Invert, all files, preset 0, subfolder "out") and changes
  // one thing, so its result shows that one rule.
  for (const auto& c : cases) {
    choose(*w, "Invert");
    selectAll(*w);
    w->optResSize[0]->click();
    w->txtSubfolder->setText(str("out"));
    c.change(*w);
    EXPECT_EQ(w->cmdAction->isEnabled(), c.enabled) << c.name;
  }
  // The resize boxes follow the effect.
  choose(*w, "Resize");
  EXPECT_TRUE(w->txtMaxWidth->isEnabled());
  EXPECT_TRUE(w->chkGoodQuality->isEnabled());
  choose(*w, "Blur");
  EXPECT_FALSE(w->txtMaxWidth->isEnabled());
  EXPECT_FALSE(w->optResSize[0]->isEnabled());
}

// The sizes edited in the box are saved under the preset being left and come back on return.
// 500x400 goes into ResizeWL and ResizeHL while the second preset shows 75x55, and 90 goes into
// ResizeWS when switching back.
TEST_F(FileEffectWindow, PresetSwitchKeepsTheEditedSizesAsTheOtherPreset) {
  auto w = open();
  choose(*w, "Resize");
  ASSERT_TRUE(w->optResSize[0]->isChecked());
  EXPECT_EQ(w->txtMaxWidth->text(), str("350"));
  EXPECT_EQ(w->txtMaxHeight->text(), str("260"));
  w->txtMaxWidth->setText(str("500"));
  w->txtMaxHeight->setText(str("400"));
  w->optResSize[1]->click();
  EXPECT_EQ(Settings.ResizeOpt, str("1"));
  EXPECT_EQ(Settings.ResizeWL, str("500"));
  EXPECT_EQ(Settings.ResizeHL, str("400"));
  EXPECT_EQ(w->txtMaxWidth->text(), str("75"));
  EXPECT_EQ(w->txtMaxHeight->text(), str("55"));
  EXPECT_EQ(lngResizeNewWidth, 75);
  w->txtMaxWidth->setText(str("90"));
  w->optResSize[0]->click();
  EXPECT_EQ(Settings.ResizeOpt, str("0"));
  EXPECT_EQ(Settings.ResizeWS, str("90"));
  EXPECT_EQ(w->txtMaxWidth->text(), str("500"));
  EXPECT_EQ(w->txtMaxHeight->text(), str("400"));
}

TEST_F(FileEffectWindow, TextBoxesTakeOnlyWhatTheyMayHold) {
  auto w = open();
  w->txtSubfolder->insert(str("a/b\\c:d*e?f\"g<h>i|j"));
  EXPECT_EQ(w->txtSubfolder->text(), str("abcdefghij"));
  w->txtSubfolder->clear();
  // A NUL character is dropped as well.
  w->txtSubfolder->insert(QString(QChar(0)) + str("x"));
  EXPECT_EQ(w->txtSubfolder->text(), str("x"));
  w->txtMaxWidth->setEnabled(true);
  w->txtMaxWidth->clear();
  // The width box keeps digits only.
  w->txtMaxWidth->insert(str("1a2"));
  EXPECT_EQ(w->txtMaxWidth->text(), str("12"));

  const struct {
    const char* typed;
    const char* corrected;
    int quality;
  } qualities[] = {{"0", "1", 1}, {"250", "100", 100}, {"", "100", 100}, {"55", "55", 55}};
  for (const auto& q : qualities) {
    w->txtQuality->setText(str(q.typed));
    EXPECT_EQ(w->fctCheckQuality(), q.quality) << q.typed;
    EXPECT_EQ(w->txtQuality->text(), str(q.corrected)) << q.typed;
  }
}

TEST_F(FileEffectWindow, ResizeRunWritesFittedJpegsIntoTheNewSubfolder) {
  writePicture("wide.jpg", 1000, 500);
  writePicture("tall.bmp", 400, 800, "BMP");
  // The main window is created so its status panel exists to be read after the run.
  mainWindow();
  auto w = open();
  selectAll(*w);
  choose(*w, "Resize");
  // Blanks around the subfolder name are trimmed, so the target is dir/out.
  w->txtSubfolder->setText(str("  out  "));
  ASSERT_TRUE(w->cmdAction->isEnabled());
  prompts.answer(PromptAnswer::Ok);
  w->cmdAction->click();

  EXPECT_EQ(texts(), QStringList({str(kConfirmResize), str("Files successfully edited.")}));
  EXPECT_EQ(prompts.shown().front().icon, PromptIcon::Question);
  EXPECT_EQ(w->strTargetFolder, dir.path() + str("/out"));
  ASSERT_EQ(outFiles(), QStringList({str("tall.jpg"), str("wide.jpg")}));
  QImageReader wide(path(str("out/wide.jpg")));
  EXPECT_EQ(wide.format(), QByteArray("jpeg"));
  // Preset 0 fits the picture into 350x260. 1000x500 scales by min(0.35, 0.52) = 0.35, giving
  // 350x175.
  EXPECT_EQ(wide.read().size(), QSize(350, 175));
  // 400x800 scales by min(0.875, 0.325) = 0.325, giving 130x260. Its output is a JPEG even though
  // the source was a BMP.
  EXPECT_EQ(QImage(path(str("out/tall.jpg"))).size(), QSize(130, 260));
  expectIdle(*w);
  EXPECT_TRUE(w->txtMaxWidth->isEnabled());
  EXPECT_TRUE(w->cmdAction->isEnabled());
  const QString status = mainWindow()->panelText(2);
  EXPECT_TRUE(status.contains(str("Visual Effects")) && !status.contains(str("Progressing"))) << status.toStdString();
  // The sources stay as they were.
  EXPECT_EQ(QImage(path(str("wide.jpg"))).size(), QSize(1000, 500));
}

TEST_F(FileEffectWindow, SameBaseNamesEachKeepTheirOutputAndEncryptedFilesAreSkipped) {
  writePicture("a.bmp", 6, 4, "BMP");
  writePicture("a.jpg", 6, 4);
  writeBytes(str("c.jpg0"), "encrypted bytes");
  // With no file type chosen, both outputs below are BMP files, as their "BM" headers show.
  Settings.FileTypeEffect = str("-1");  // no type chosen
  auto w = open();
  EXPECT_EQ(w->cboFileType->currentIndex(), -1);
  // The pattern "*" lists c.jpg0 too, so three files are selected, yet only two outputs appear.
  w->flbFiles->setPattern(str("*"));
  selectAll(*w);
  ASSERT_EQ(w->intSelectedFiles, 3);
  choose(*w, "Grayscale");
  w->txtSubfolder->setText(str("grey"));
  prompts.answer(PromptAnswer::Ok);
  w->cmdAction_Click();
  EXPECT_EQ(prompts.last().text, str("Files successfully edited."));
  // a.bmp and a.jpg both map to a.bmp, so the second one gets " (2)" added to its base name.
  ASSERT_EQ(outFiles("grey"), QStringList({str("a (2).bmp"), str("a.bmp")}));
  for (const char* name : {"grey/a.bmp", "grey/a (2).bmp"}) {
    QFile file(path(str(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM")) << name;
  }
  EXPECT_EQ(w->prgFiles->Position(), -1);
}

TEST_F(FileEffectWindow, ChecksEndTheRunBeforeAnythingIsCreated) {
  writePicture("a.jpg", 8, 8);
  auto w = open();
  choose(*w, "Invert");
  w->txtSubfolder->setText(str("out"));

  // No file is selected yet, so the run stops at the selection check.
  w->cmdAction_Click();  // nothing selected
  EXPECT_EQ(prompts.last().text, str("Please select a file."));

  selectAll(*w);
  // Cancelling the confirmation ends the run before the subfolder is created.
  prompts.answer(PromptAnswer::Cancel);
  w->cmdAction_Click();
  EXPECT_EQ(prompts.last().text, str("You're about to 'Invert' the selected files...\rAre you sure about this ?"));
  EXPECT_FALSE(QFileInfo::exists(path(str("out"))));

  ASSERT_TRUE(QDir(dir.path()).mkdir(str("out")));
  w->cmdAction_Click();
  EXPECT_EQ(prompts.last().text, str("Subfolder already exists, please enter an new subfolder."));
  // A plain file with the chosen name counts as an existing subfolder too.
  writeBytes(str("file-out"), "x");
  w->txtSubfolder->setText(str("file-out"));
  w->cmdAction_Click();
  EXPECT_EQ(prompts.last().text, str("Subfolder already exists, please enter an new subfolder."));

  // A root that no longer exists gives a warning and is not created.
  w->strTargetRoot = dir.path() + str("/gone");
  w->txtSubfolder->setText(str("new"));
  w->cmdAction_Click();
  EXPECT_EQ(prompts.last().text, str("Target root folder does not exist."));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
  EXPECT_FALSE(QFileInfo::exists(path(str("gone"))));
  EXPECT_TRUE(outFiles().isEmpty());
  EXPECT_EQ(w->closeTag(), QString());
}

TEST_F(FileEffectWindow, ASecondRunIntoTheSameSubfolderIsRefused) {
  writePicture("a.jpg", 20, 10);
  auto w = open();
  selectAll(*w);
  choose(*w, "Flip Horizontal");
  w->txtSubfolder->setText(str("out"));
  prompts.answer(PromptAnswer::Ok);
  w->cmdAction_Click();
  ASSERT_EQ(outFiles(), QStringList({str("a.jpg")}));
  const QDateTime first = QFileInfo(path(str("out/a.jpg"))).lastModified();
  // Clearing the messages leaves only this run's messages to compare.
  prompts.clear();
  w->cmdAction_Click();
  EXPECT_EQ(texts(), QStringList({str("Subfolder already exists, please enter an new subfolder.")}));
  // The refusal must leave the first run's output untouched.
  EXPECT_EQ(QFileInfo(path(str("out/a.jpg"))).lastModified(), first);
}

TEST_F(FileEffectWindow, StopTakesEffectAfterTheFileInHand) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) writePicture(name, 30, 20);
  auto w = open();
  selectAll(*w);
  choose(*w, "Invert");
  w->txtSubfolder->setText(str("out"));
  prompts.answer(PromptAnswer::Ok);
  // The user presses Cancel while the first file is being worked on.
  frmFileEffect* window = w.get();
  // A queued call runs on the first event-loop turn of the run, while the first file is being
  // worked on. It checks the running state, presses Cancel, and sees the tag change to "stop" and
  // Close disabled.
  QMetaObject::invokeMethod(
      window,
      [window] {
        EXPECT_EQ(window->cmdClose->text(), str("&Cancel"));
        EXPECT_EQ(window->closeTag(), str("run"));
        EXPECT_FALSE(window->cboEffect->isEnabled());
        EXPECT_FALSE(window->cmdAction->isEnabled());
        EXPECT_TRUE(fctCloseButtonDisabled(window));
        window->cmdClose->click();
        EXPECT_EQ(window->closeTag(), str("stop"));
        EXPECT_FALSE(window->cmdClose->isEnabled());
      },
      Qt::QueuedConnection);
  w->cmdAction_Click();
  EXPECT_EQ(prompts.last().text, str("Prozess canceled..."));
  // The file in hand is finished and no later file is started, so only a.jpg is written.
  EXPECT_EQ(outFiles(), QStringList({str("a.jpg")}));
  expectIdle(*w);
  // Cancel stops the run but does not close the window.
  EXPECT_FALSE(w->isUnloaded());
}

TEST_F(FileEffectWindow, AFailureEndsTheRunReportsItAndLeavesTheWindowIdle) {
  writePicture("a.jpg", 8, 8);
  // b.jpg is not a picture. The run writes a.jpg, ends at b.jpg and never reaches c.jpg.
  writeBytes(str("b.jpg"), "broken");
  writePicture("c.jpg", 8, 8);
  auto w = open();
  selectAll(*w);
  choose(*w, "Blur");
  w->txtSubfolder->setText(str("out"));
  prompts.answer(PromptAnswer::Ok);
  w->cmdAction_Click();
  EXPECT_EQ(outFiles(), QStringList({str("a.jpg")}));
  ASSERT_GE(prompts.count(), 2u);
  EXPECT_EQ(prompts.last().title, promptTitle(TitleSuffix::Error));
  EXPECT_FALSE(texts().contains(str("Files successfully edited.")));
  for (bool on : inputsEnabled(*w)) EXPECT_TRUE(on);
  EXPECT_EQ(w->cmdClose->text(), str("&Close"));
  EXPECT_EQ(w->closeTag(), QString());
}

TEST_F(FileEffectWindow, TargetRootComesFromTheFolderPicker) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(str("target")));
  auto w = open();
  // The folder picker's answer sets the root, and the label shows the path shortened to 50
  // characters.
  prompts.answerFolder(path(str("target")));
  w->cmdTargetRoot_Click();
  EXPECT_EQ(w->strTargetRoot, path(str("target")));
  EXPECT_EQ(w->lblTargetRoot->text(), fctShortenText(path(str("target")), 50));
  // The second pick returns nothing, so the root stays as it was.
  w->cmdTargetRoot_Click();  // cancelled: nothing changes
  EXPECT_EQ(w->strTargetRoot, path(str("target")));
}

TEST_F(FileEffectWindow, CloseAfterARunShowsTheNewFolderInTheBrowser) {
  writePicture("a.jpg", 8, 8);
  ASSERT_NE(browser(), nullptr);
  auto w = open();
  selectAll(*w);
  choose(*w, "Invert");
  w->txtSubfolder->setText(str("made"));
  prompts.answer(PromptAnswer::Ok);
  w->cmdAction_Click();
  w->cmdClose_Click();
  EXPECT_TRUE(w->isUnloaded());
  EXPECT_EQ(strActiveForm, str("MDIFormMain"));
  EXPECT_FALSE(bitAppBusy);
  // Canonical paths are compared, so symbolic links or differently written forms of the same
  // folder still match.
  EXPECT_EQ(QDir(list()->path()).canonicalPath(), QDir(path(str("made"))).canonicalPath());
}

TEST_F(FileEffectWindow, TheFileMenuOpensTheWindow) {
  // Registering the effect forms lets the registry create the window. The modal runner only
  // records the dialog's name instead of running it.
  registerEffectForms();
  QStringList modals;
  setModalRunner([&](QDialog* dialog) { modals << dialog->objectName(); });
  mainWindow()->mnuFileBatchs_Click(1);
  EXPECT_EQ(modals, QStringList({str("frmFileEffect")}));
  // The window is unloaded so it does not stay registered after the test.
  FormRegistry::instance().unload(str("frmFileEffect"));
}

}  // namespace
