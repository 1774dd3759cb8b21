/*
 * Runs the batch effects window. The user picks a folder and files, an effect, a target root, a
 * name for a new subfolder and an output type, and the effect is then applied to each selected
 * file. Form_Load fills the lists and restores saved settings while loading_ keeps the signal
 * handlers idle. subSetApplyState recomputes after each relevant change whether Apply may be
 * pressed. cmdAction_Click checks the inputs in fctReadyToRun, disables the controls, creates the
 * subfolder and lets runFiles process the files one by one. Meanwhile closeTag_ marks the run, so
 * Close turns into Cancel and both done and closeEvent refuse to close. Form_Unload writes the
 * type and quality settings back.
 */
#include "effects/frmFileEffect.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/FileNameFilter.h"
#include "browser/FilePicker.h"
#include "browser/FolderBrowser.h"
#include "browser/FolderTree.h"
#include "browser/PicturePatterns.h"
#include "browser/frmFiletree.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/DriveFolderLists.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/ProgramEnding.h"
#include "core/ProgramFolder.h"
#include "core/ProgressBar.h"
#include "core/Prompts.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "effects/BatchEffects.h"
#include "effects/EffectProgress.h"
#include "effects/EffectsEngine.h"
#include "effects/GraficState.h"
#include "effects/frmColorise.h"
#include "output/SavePictureFile.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/ShowPicture.h"

namespace {
const QString kFormName = QStringLiteral("frmFileEffect");
const QString kCaption = QStringLiteral("Visual Effects");
const QString kRunning = QStringLiteral("run");
const QString kStop = QStringLiteral("stop");

QLabel* label(const char* name, const char* text, QWidget* parent) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QPushButton* button(const char* name, const char* text, const char* tip, QWidget* parent) {
  auto* b = new QPushButton(QString::fromLatin1(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (tip) b->setToolTip(QString::fromLatin1(tip));
  b->setAutoDefault(false);
  // "..." beside a label is square; every other button has a command's size.
  subSetCommandButtonSize(b, qstrcmp(text, "...") == 0 ? 375 : 1335);
  return b;
}

QLineEdit* numberBox(const char* name, int length, const char* tip, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(length);
  box->setAlignment(Qt::AlignRight);
  box->setToolTip(QString::fromLatin1(tip));
  box->setValidator(new DigitsValidator(box));
  return box;
}

void inform(const QString& text, PromptIcon icon = PromptIcon::Information) { msgBox(text, PromptButtons::Ok, icon); }

}  // namespace

frmFileEffect::frmFileEffect(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(kFormName);
  subSetFixedDialogFrame(this);
  setWindowTitle(kCaption);
  // Every control is created and connected before Form_Load fills them, and Form_Load clears
  // loading_ partway through.
  buildControls();
  Form_Load();
}

frmFileEffect::~frmFileEffect() { unloadOnce(); }

void frmFileEffect::buildControls() {
  auto* outer = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns, 1);

  // Left: where the files are and which of them.
  QVBoxLayout* left = makeFileColumn(this, *this);
  columns->addLayout(left, 2);

  // Right: the file's information, the effect, the target and the commands.
  auto* right = new QVBoxLayout;
  right->addWidget(makeFileInformation(this, *this, 810));
  // The preview is watched so that a double click reaches imPrev_DblClick through eventFilter.
  imPrev->installEventFilter(this);

  auto* fraEffect = new QGroupBox(QStringLiteral("Effect"), this);
  fraEffect->setObjectName(QStringLiteral("fraEffect"));
  auto* effectGrid = new QGridLayout(fraEffect);
  cboEffect = new QComboBox(fraEffect);
  cboEffect->setObjectName(QStringLiteral("cboEffect"));
  cboEffect->setToolTip(QStringLiteral("Select effect you want to apply to the files"));
  cboEffect->setMaxVisibleItems(20);
  effectGrid->addWidget(label("lblMode", "Select Effect:", fraEffect), 0, 0);
  effectGrid->addWidget(cboEffect, 0, 1, 1, 3);
  lblMaxWidth = label("lblMaxWidth", "Max Width:", fraEffect);
  txtMaxWidth = numberBox("txtMaxWidth", 5, "Enter maximal width for picture", fraEffect);
  lblMaxHeight = label("lblMaxHeight", "Max Height:", fraEffect);
  txtMaxHeight = numberBox("txtMaxHeight", 5, "Enter maximal height for picture", fraEffect);
  effectGrid->addWidget(lblMaxWidth, 1, 0);
  effectGrid->addWidget(txtMaxWidth, 1, 1);
  effectGrid->addWidget(lblMaxHeight, 2, 0);
  effectGrid->addWidget(txtMaxHeight, 2, 1);
  const char* presets[] = {"Big", "Small"};
  const char* presetTips[] = {"Use preset of large image", "Use preset of thumbnail image"};
  for (int i = 0; i < 2; ++i) {
    optResSize[i] = new QRadioButton(QString::fromLatin1(presets[i]), fraEffect);
    optResSize[i]->setObjectName(QStringLiteral("optResSize"));
    optResSize[i]->setProperty("index", i);
    optResSize[i]->setToolTip(QString::fromLatin1(presetTips[i]));
    effectGrid->addWidget(optResSize[i], 1 + i, 2);
  }
  chkGoodQuality = new QCheckBox(QStringLiteral("Good Quality"), fraEffect);
  chkGoodQuality->setObjectName(QStringLiteral("chkGoodQuality"));
  chkGoodQuality->setToolTip(QStringLiteral("Good quality resizeing"));
  chkGoodQuality->setChecked(true);
  effectGrid->addWidget(chkGoodQuality, 1, 3);
  // The resize controls start disabled; cboEffect_Click and subSetControlsEnabled enable them only
  // for the resize effect.
  for (QWidget* w : std::initializer_list<QWidget*>{lblMaxWidth, txtMaxWidth, lblMaxHeight, txtMaxHeight, optResSize[0],
                                                    optResSize[1], chkGoodQuality})
    w->setEnabled(false);
  right->addWidget(fraEffect);

  auto* fraPath = new QGroupBox(QStringLiteral("File Operations"), this);
  fraPath->setObjectName(QStringLiteral("fraPath"));
  auto* pathGrid = new QGridLayout(fraPath);
  cmdTargetRoot = button("cmdTargetRoot", "...", "Search target root path...", fraPath);
  lblTargetRoot = label("lblTargetRoot", "<...>", fraPath);
  pathGrid->addWidget(label("lblSelectTarget", "Select Target Root:", fraPath), 0, 0);
  pathGrid->addWidget(cmdTargetRoot, 0, 1);
  pathGrid->addWidget(lblTargetRoot, 1, 0, 1, 4);
  txtSubfolder = new QLineEdit(fraPath);
  txtSubfolder->setObjectName(QStringLiteral("txtSubfolder"));
  txtSubfolder->setMaxLength(30);
  txtSubfolder->setToolTip(QStringLiteral("Enter name for a new subfolder"));
  txtSubfolder->setValidator(new FileNameValidator(txtSubfolder));
  pathGrid->addWidget(label("lblFile", "Enter Name for new Subfolder:", fraPath), 2, 0);
  pathGrid->addWidget(txtSubfolder, 2, 1, 1, 3);
  cboFileType = new QComboBox(fraPath);
  cboFileType->setObjectName(QStringLiteral("cboFileType"));
  txtQuality = numberBox("txtQuality", 3, "Choose quality of *.jpg (100=best, 1=lowest)", fraPath);
  // 90 holds only until Form_Load restores the saved JPEG quality.
  txtQuality->setText(QStringLiteral("90"));
  txtQuality->setEnabled(false);
  pathGrid->addWidget(label("lblType", "Filetype:", fraPath), 3, 0);
  pathGrid->addWidget(cboFileType, 3, 1);
  pathGrid->addWidget(label("lblQuality", "Quality of .jpg:", fraPath), 3, 2);
  pathGrid->addWidget(txtQuality, 3, 3);
  right->addWidget(fraPath);

  auto* commands = new QHBoxLayout;
  cmdClose = button("cmdClose", "&Close", "Cancel ", this);
  cmdAction = button("cmdAction", "&Apply Effect...", nullptr, this);
  cmdAction->setDefault(true);
  cmdAction->setEnabled(false);
  commands->addStretch();
  commands->addWidget(cmdClose);
  commands->addWidget(cmdAction);
  right->addLayout(commands);
  right->addStretch();
  columns->addLayout(right, 3);

  prgFiles = new ProgressBar(this);
  prgFiles->setObjectName(QStringLiteral("prgFiles"));
  outer->addWidget(prgFiles);

  // The designed size, or more where the desktop's font needs the room.
  const QSize hint = sizeHint();
  setFixedSize(qMax(designPixels(8775), hint.width()), qMax(designPixels(7035), hint.height()));

  // Each handler is connected once, here. The combo-box and text handlers test loading_ so that
  // Form_Load's filling does not fire them. The file-list click is ignored while updating_ marks a
  // selection change made by the code.
  connect(drvDrives, &DriveListBox::Change, this, [this] { drvDrives_Change(); });
  connect(dirDirectory, &DirListBox::Change, this, [this] { dirDirectory_Change(); });
  connect(flbFiles, &FileListView::listClick, this, [this] {
    if (!updating_) subRefreshSelection();
  });
  connect(cboFilePattern, &QComboBox::currentIndexChanged, this, [this] {
    if (!loading_) cboFilePattern_Click();
  });
  connect(cboEffect, &QComboBox::currentIndexChanged, this, [this] {
    if (!loading_) cboEffect_Click();
  });
  connect(cboFileType, &QComboBox::currentIndexChanged, this, [this] {
    if (!loading_) cboFileType_Click();
  });
  // i is captured by value, so each radio button reports its own preset index.
  for (int i = 0; i < 2; ++i) connect(optResSize[i], &QRadioButton::clicked, this, [this, i] { optResSize_Click(i); });
  connect(cmdSelectAll, &QPushButton::clicked, this, [this] { subSelectAllFiles(true); });
  connect(cmdSelectNone, &QPushButton::clicked, this, [this] { subSelectAllFiles(false); });
  connect(cmdTargetRoot, &QPushButton::clicked, this, [this] { cmdTargetRoot_Click(); });
  connect(cmdAction, &QPushButton::clicked, this, [this] { cmdAction_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(txtMaxWidth, &QLineEdit::textChanged, this, [this] {
    if (loading_) return;
    subReadMaxWidth();
    subSetApplyState();
  });
  connect(txtMaxHeight, &QLineEdit::textChanged, this, [this] {
    if (loading_) return;
    subReadMaxHeight();
    subSetApplyState();
  });
  connect(txtSubfolder, &QLineEdit::textChanged, this, [this] {
    if (!loading_) subSetApplyState();
  });
  // All four boxes get their text selected when they gain focus; txtQuality is also corrected when
  // it loses focus.
  for (QLineEdit* box : {txtMaxWidth, txtMaxHeight, txtSubfolder, txtQuality}) box->installEventFilter(this);
}

void frmFileEffect::Form_Load() {
  ErrorScope scope;
  scope.run([&] {
    subSetAppStatus(true, kCaption);
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
    strActiveForm = kFormName;
  });
  scope.run([&] {
    cboFilePattern->addItems(fctPicturePatternCaptions());
    cboFilePattern->setCurrentIndex(kAllPicturesEntry);
    flbFiles->setPattern(fctPicturePattern(kAllPicturesEntry));
    cboEffect->addItems(fctBatchEffectListEntries());
    cboEffect->setCurrentIndex(0);
    cboFileType->addItems({QStringLiteral("*.bmp"), QStringLiteral("*.jpg")});
  });
  scope.run([&] {
    for (QWidget* control : std::initializer_list<QWidget*>{cmdSelectAll, cmdSelectNone, cmdTargetRoot, cmdAction,
                                                            cmdClose, txtSubfolder, txtQuality})
      subApplyOfficeBorder(control);
  });
  // loading_ goes false before the start folder is set, so the drive and folder change handlers
  // are no longer skipped for the changes below.
  loading_ = false;
  ErrorScope place;
  place.run([&] {
    // The window starts in the last selected folder, or in the program's folder when none is kept.
    const QString start = strSelFolder.isEmpty() ? programFolder() : strSelFolder;
    drvDrives->setDriveOf(start);
    dirDirectory->setPath(start);
    strTargetRoot = dirDirectory->path();
    lblTargetRoot->setText(fctShortenText(strTargetRoot, 50));
  });
  // If the saved folder cannot be set, the program's folder is used instead, and the failure is
  // passed on to the outer scope.
  if (auto failure = place.take()) {
    scope.run([&] {
      drvDrives->setDriveOf(programFolder());
      dirDirectory->setPath(programFolder());
      strTargetRoot = dirDirectory->path();
      lblTargetRoot->setText(fctShortenText(strTargetRoot, 50));
    });
    scope.fail(*failure);
  }
  // Called directly because the index change made while loading_ was set was ignored. It sets the
  // resize controls for the first effect, and it would open the hue dialog if that effect were
  // colourise.
  scope.run([&] { cboEffect_Click(); });
  scope.run([&] {
    const int preset = Settings.ResizeOpt.toInt();
    // Only presets 0 and 1 are restored; optResSize_Click then fills the size boxes from that
    // preset's saved values.
    if (preset == 0 || preset == 1) {
      optResSize[preset]->setChecked(true);
      optResSize_Click(preset);
    }
    const int type = Settings.FileTypeEffect.toInt();
    // Any other saved type selects nothing (index -1), and cboFileType_Click then keeps the
    // quality box disabled.
    cboFileType->setCurrentIndex(type == 0 || type == 1 ? type : -1);
    cboFileType_Click();
    txtQuality->setText(Settings.JPGQualityEffect);
  });
  scope.run([&] { subRefreshSelection(); });
  subSetDefaultCursor();
}

void frmFileEffect::drvDrives_Change() {
  if (loading_) return;
  subDirFollowsDrive(drvDrives, dirDirectory);
}

void frmFileEffect::dirDirectory_Change() {
  if (loading_) return;
  subChangeFileList(
      updating_, [this] { flbFiles->setPath(dirDirectory->path()); }, [this] { subRefreshSelection(); });
}

void frmFileEffect::cboFilePattern_Click() {
  subChangeFileList(
      updating_, [this] { flbFiles->setPattern(fctPicturePattern(cboFilePattern->currentIndex())); },
      [this] { subRefreshSelection(); });
}

void frmFileEffect::subRefreshSelection() {
  // The count of selected files is refreshed here and gates Apply through subSetApplyState.
  intSelectedFiles = fctShowFileSelection(*this, EffectBox);
  subSetApplyState();
}

void frmFileEffect::subSelectAllFiles(bool pbitSelected) {
  // updating_ stops the list-click handler from refreshing once per changed entry; a single
  // refresh follows at the end.
  updating_ = true;
  flbFiles->setAllSelected(pbitSelected);
  updating_ = false;
  subRefreshSelection();
}

// toInt gives 0 for empty or non-numeric text, and a size of 0 keeps Apply disabled for resize.
void frmFileEffect::subReadMaxWidth() { lngResizeNewWidth = txtMaxWidth->text().toInt(); }
void frmFileEffect::subReadMaxHeight() { lngResizeNewHeight = txtMaxHeight->text().toInt(); }

void frmFileEffect::subSetApplyState() {
  const QString effect = cboEffect->currentText();
  bool ok = !strTargetRoot.isEmpty() && fctIsUsableName(txtSubfolder->text().trimmed()) && intSelectedFiles >= 1 &&
            fctIsBatchEffect(effect);
  // For resize with width "800" and an empty height box, lngResizeNewHeight is 0, so Apply stays
  // disabled.
  if (ok && effect == kBatchResize) {
    subReadMaxWidth();
    subReadMaxHeight();
    ok = lngResizeNewWidth >= 1 && lngResizeNewHeight >= 1;
  }
  if (ok && effect == kBatchColorise) ok = bitColoriseOK;
  cmdAction->setEnabled(ok);
}

void frmFileEffect::cboEffect_Click() {
  ErrorScope scope;
  scope.run([this] {
    const QString effect = cboEffect->currentText();
    if (effect == kBatchResize) {
      // The stored sizes go back to 0; the next subSetApplyState reads them again from the boxes.
      lngResizeNewWidth = 0;
      lngResizeNewHeight = 0;
    } else if (effect == kBatchColorise) {
      // The hue dialog opens each time colourise is chosen. If it is cancelled or closed,
      // bitColoriseOK stays false and Apply stays off until colourise is chosen again and
      // confirmed.
      subShowColoriseDialog();
      if (!bitColoriseOK) sngColoriseHue = 0.0f;
    }
    const bool resize = effect == kBatchResize;
    for (QWidget* w : std::initializer_list<QWidget*>{lblMaxWidth, txtMaxWidth, lblMaxHeight, txtMaxHeight,
                                                      optResSize[0], optResSize[1], chkGoodQuality})
      w->setEnabled(resize);
    subSetApplyState();
  });
}

void frmFileEffect::optResSize_Click(int index) {
  // A switch keeps the sizes being edited as the other preset's.
  const bool big = index == 0;
  // Pressing Big (index 0) stores the boxes' current text as ResizeWS and ResizeHS and then loads
  // ResizeWL and ResizeHL. An empty box does not overwrite its saved value.
  if (!txtMaxWidth->text().isEmpty()) (big ? Settings.ResizeWS : Settings.ResizeWL) = txtMaxWidth->text();
  if (!txtMaxHeight->text().isEmpty()) (big ? Settings.ResizeHS : Settings.ResizeHL) = txtMaxHeight->text();
  Settings.ResizeOpt = big ? QStringLiteral("0") : QStringLiteral("1");
  txtMaxWidth->setText(big ? Settings.ResizeWL : Settings.ResizeWS);
  txtMaxHeight->setText(big ? Settings.ResizeHL : Settings.ResizeHS);
}

// Quality applies only to the second entry, "*.jpg".
void frmFileEffect::cboFileType_Click() { txtQuality->setEnabled(cboFileType->currentIndex() == 1); }

int frmFileEffect::fctCheckQuality() {
  QString text = txtQuality->text();
  const int quality = fctCorrectQuality(text);
  // The corrected text is written back only when it differs from what was typed.
  if (text != txtQuality->text()) txtQuality->setText(text);
  return quality;
}

void frmFileEffect::cmdTargetRoot_Click() {
  ErrorScope scope;
  scope.run([this] {
    // A root that has gone since opens the dialog on the file list's folder.
    const QString start = QFileInfo(strTargetRoot).isDir() ? strTargetRoot : dirDirectory->path();
    const QString chosen = fctBrowseForFolder(this, start);
    if (chosen.isEmpty()) return;
    strTargetRoot = chosen;
    // The returned folder is checked again; if it is not a directory the root is cleared, which
    // keeps Apply disabled.
    if (!QFileInfo(strTargetRoot).isDir()) {
      strTargetRoot.clear();
      inform(QStringLiteral("Error while checking folder, it may not exist."), PromptIcon::Warning);
    } else {
      lblTargetRoot->setText(fctShortenText(strTargetRoot, 50));
    }
  });
  // Runs even when the folder dialog was cancelled or the step failed, so Apply always matches the
  // current root.
  subSetApplyState();
}

void frmFileEffect::subSetControlsEnabled(bool pbitEnabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{drvDrives, dirDirectory, flbFiles, cboFilePattern,
                                                          cmdSelectAll, cmdSelectNone, cboEffect, cmdTargetRoot,
                                                          txtSubfolder, cboFileType, txtQuality, cmdAction, imPrev})
    control->setEnabled(pbitEnabled);
  // During a run every input, Apply included, is disabled; only Close stays usable, as Cancel.
  const bool resize = pbitEnabled && cboEffect->currentText() == kBatchResize;
  for (QWidget* w : std::initializer_list<QWidget*>{lblMaxWidth, txtMaxWidth, lblMaxHeight, txtMaxHeight, optResSize[0],
                                                    optResSize[1], chkGoodQuality})
    w->setEnabled(resize);
  if (pbitEnabled) {
    cmdClose->setText(QStringLiteral("&Close"));
    closeTag_.clear();
    subEnableCloseButton(this);
    cboFileType_Click();
    subSetApplyState();
  } else {
    cmdClose->setText(QStringLiteral("&Cancel"));
    // A non-empty closeTag_ is what done, closeEvent and cmdClose_Click test to recognise a
    // running batch.
    closeTag_ = kRunning;
    subDisableCloseButton(this);
  }
  cmdClose->setEnabled(true);
}

bool frmFileEffect::fctReadyToRun(int fileType) {
  // The root may have been removed since it was chosen, so it is checked again here.
  if (!QFileInfo(strTargetRoot).isDir()) {
    inform(QStringLiteral("Target root folder does not exist."), PromptIcon::Warning);
    cmdTargetRoot->setFocus();
    return false;
  }
  // The selection is read again just before the run, so the progress maximum matches the list.
  subRefreshSelection();
  if (intSelectedFiles < 1) {
    inform(QStringLiteral("Please select a file."));
    flbFiles->setFocus();
    return false;
  }
  // Leading and trailing blanks are no part of the name; "." and ".." name no new folder.
  const QString subfolder = txtSubfolder->text().trimmed();
  if (!fctIsUsableName(subfolder)) {
    inform(QStringLiteral("Please enter a name for the new subfolder."));
    txtSubfolder->setFocus();
    return false;
  }
  // Root "/pics" with subfolder "small" gives "/pics/small"; root "/" gives "/small".
  strTargetFolder = strTargetRoot.endsWith(QLatin1Char('/')) ? strTargetRoot + subfolder
                                                             : strTargetRoot + QLatin1Char('/') + subfolder;
  const QFileInfo target(strTargetFolder);
  // A symbolic link of that name counts as taken even when its target is missing.
  if (target.exists() || target.isSymLink()) {
    inform(QStringLiteral("Subfolder already exists, please enter an new subfolder."));
    txtSubfolder->setFocus();
    return false;
  }
  const QString effect = cboEffect->currentText();
  if (msgBox(QStringLiteral("You're about to '") + effect +
                 QStringLiteral("' the selected files...\rAre you sure about this ?"),
             PromptButtons::OkCancel, PromptIcon::Question) != PromptAnswer::Ok)
    return false;
  // The JPEG library is linked into the program, so the check for it always finds it; with
  // the check switched off the old hint still comes.
  if (fctBatchWritesJpeg(fileType) && Settings.CheckJpgDll != QLatin1String("1"))
    msgBox(QStringLiteral("Directions for use: Program requires ijl11.dll to save JPG files."), PromptButtons::Ok,
           PromptIcon::Warning, TitleSuffix::Warning);
  if (!fctIsBatchEffect(effect)) {
    inform(QStringLiteral("Error: Effect not found, can not progress files..."), PromptIcon::Critical);
    return false;
  }
  return true;
}

bool frmFileEffect::runFiles(int fileType, int quality) {
  // The job captures the effect, hue, sizes, file type and quality once for the whole run; only
  // goodQuality is read again for each file.
  BatchJob job;
  job.effect = cboEffect->currentText();
  job.hue = sngColoriseHue;
  job.maxWidth = lngResizeNewWidth;
  job.maxHeight = lngResizeNewHeight;
  job.fileType = fileType;
  job.quality = quality;
  const QString extension = fctBatchOutputExtension(fileType);
  const QDir folder(flbFiles->path());
  const QDir target(strTargetFolder);
  QSet<QString> written;
  const int count = flbFiles->listCount();
  for (int i = 0; i < count; ++i) {
    if (flbFiles->isSelected(i)) {
      const QString entry = flbFiles->entry(i);
      QString tag = fctGetExtension(entry, true, true);
      if (!fctIsPictureExtension(tag, false, true, true)) {
        job.goodQuality = chkGoodQuality->isChecked();
        // Two sources of one base name each keep their result.
        const QString name = fctBatchTargetName(entry, extension, [&](const QString& candidate) {
          // A name counts as taken if it was written earlier in this run or already exists in the
          // target folder.
          return written.contains(candidate) || QFileInfo::exists(target.filePath(candidate));
        });
        try {
          subBatchProcessFile(folder.filePath(entry), target.filePath(name), job);
        } catch (const ProgressAbandoned&) {
          // The program is ending within the file's effect: nothing of it was written.
          subProgressEnd(0);
          return false;
        }
        // The name is recorded only after the file succeeds, so later entries with the same base
        // name get a different name.
        written.insert(name);
      }
      // Every selected entry moves the bar by one, whether or not it was processed.
      prgFiles->setPosition(prgFiles->Position() + 1);
      subSetBusyCursor();
      // The only moment between files when the Cancel button is heard.
      QCoreApplication::processEvents();
    }
    // Both checks run after every entry, selected or not; files already written stay in the new
    // folder.
    if (programEnding) return false;
    if (closeTag_ == kStop) {
      inform(QStringLiteral("Prozess canceled..."));
      return false;
    }
  }
  return true;
}

void frmFileEffect::cmdAction_Click() {
  // Index 0 writes BMP and 1 writes JPEG; -1 means no type is selected.
  const int fileType = cboFileType->currentIndex();
  if (!fctReadyToRun(fileType)) return;

  ErrorScope scope;
  subSetBusyCursor();
  subSetAppStatus(true, QStringLiteral("Progressing images, please wait..."));
  subSetControlsEnabled(false);
  QCoreApplication::processEvents();
  scope.run([&] {
    const int quality = fctCheckQuality();
    prgFiles->setPosition(0);
    prgFiles->setMax(intSelectedFiles);
    // The subfolder is made only after confirmation. A name that already existed was rejected
    // earlier, so a failing mkdir raises AppError 75 and no file is processed.
    if (!QDir().mkdir(strTargetFolder)) throw runtimeError(75);
    // The success message appears only when runFiles went through every entry without a stop or
    // the program ending.
    if (runFiles(fileType, quality)) inform(QStringLiteral("Files successfully edited."));
  });
  // Back to idle on every way out; a failure is reported once everything is usable again.
  prgFiles->setVisible(false);
  prgFiles->setPosition(-1);
  prgFiles->setVisible(true);
  // Re-enabling clears closeTag_, so Close and the close box work normally again.
  subSetControlsEnabled(true);
  subSetAppStatus(true, kCaption);
  subSetDefaultCursor();
}

void frmFileEffect::imPrev_DblClick() { subShowPreviewFullscreen(this, imPrev); }

bool frmFileEffect::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn &&
      (watched == txtMaxWidth || watched == txtMaxHeight || watched == txtSubfolder || watched == txtQuality))
    subSelectAllText(static_cast<QWidget*>(watched));
  if (watched == txtQuality && event->type() == QEvent::FocusOut) fctCheckQuality();
  if (watched == imPrev && event->type() == QEvent::MouseButtonDblClick) imPrev_DblClick();
  return QDialog::eventFilter(watched, event);
}

void frmFileEffect::cmdClose_Click() {
  // During a run, Close only asks for a stop. runFiles sees kStop after the current file, and the
  // button stays disabled until the run ends.
  if (!closeTag_.isEmpty()) {
    subSetBusyCursor();
    closeTag_ = kStop;
    cmdClose->setEnabled(false);
    return;
  }
  subSetBusyCursor();
  ErrorScope scope;
  scope.run([this] {
    // After a run the browser shows the folder it made.
    frmFiletree* browser = loadedFiletree();
    // The browser moves only when a target folder was made and still exists; the tree is hidden
    // while it is refreshed and re-selected.
    if (browser && !strTargetFolder.isEmpty() && QFileInfo(strTargetFolder).isDir()) {
      browser->DirTree()->hide();
      browser->DirTree()->refreshFolders();
      browser->DirTree()->setSelectedFolder(strTargetFolder);
      browser->DirTree()->show();
      browser->subDirTreeClick();
    }
  });
  // This passes done's guard because closeTag_ is empty at this point.
  done(QDialog::Rejected);
  if (QWidget* main = fctMainWindow()) main->setFocus();
  subSetDefaultCursor();
}

// Escape and every other reject go through Close, so the browser moves as well and a running batch
// is only asked to stop.
void frmFileEffect::reject() { cmdClose_Click(); }

void frmFileEffect::closeEvent(QCloseEvent* event) {
  // The close box unloads without moving the browser; during a run it is not offered.
  if (!closeTag_.isEmpty()) {
    event->ignore();
    return;
  }
  UnloadingDialog::closeEvent(event);
}

void frmFileEffect::Form_Unload() {
  ErrorScope scope;
  scope.run([this] {
    // The type and quality are saved at every unload; with no type selected, the saved type is -1.
    Settings.FileTypeEffect = QString::number(cboFileType->currentIndex());
    Settings.JPGQualityEffect = txtQuality->text();
    subWriteSettingsFile();
  });
  // The active-form name goes back to the main window; frmColorise tests this name to decide who
  // owns the status line.
  strActiveForm = QStringLiteral("MDIFormMain");
  subSetAppStatus(false, QString());
}

void frmFileEffect::done(int result) {
  if (!closeTag_.isEmpty()) return;  // never while files are being written
  UnloadingDialog::done(result);
}
