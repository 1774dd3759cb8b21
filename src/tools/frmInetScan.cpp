/*
 * Scans a web page for image addresses and lists them with check boxes. It previews one image
 * through a temporary file, downloads the ticked images into a new subfolder, and can apply the
 * preview to the program's view. The constructor places every widget by hand in twips and connects
 * the signals, and then runs Form_Load, which needs all those widgets to exist. The Close button's
 * "tag" property carries the run state that every long action shares: empty means idle, "run"
 * means busy, and "stop" means cancel was asked for. The transfers poll that state through
 * cancelRequested, and subEnableControls sets it back on both sides of each action.
 */
#include "tools/frmInetScan.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTreeWidget>

#include "browser/FolderTree.h"
#include "browser/frmFiletree.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/FormRegistry.h"
#include "core/ListViewHelpers.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/ProgramEnding.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/ShellOpen.h"
#include "core/Twips.h"
#include "core/UrlCheck.h"
#include "core/VbRegExp.h"
#include "core/WindowHelpers.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/ShowPicture.h"
#include "pictures/ViewCommands.h"
#include "tools/ImageDownload.h"
#include "tools/PageEncoding.h"
#include "tools/WebAddresses.h"

namespace {

// Converts a design measure in twips to screen pixels, so every layout number in this file is in
// twips.
int px(double twips) { return designPixels(twips); }

// Shows a plain message with only an OK button and the information icon.
void info(const QString& text) { msgBox(text, PromptButtons::Ok, PromptIcon::Information); }

// Sets the object name and the geometry, all four measures given in twips, and returns the same
// widget so a call can create, place and store it in one expression.
template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(px(left), px(top), px(width), px(height));
  return widget;
}

// Auto-default is turned off so that a focused button does not take over Enter; Enter reaches only
// the button that is made default explicitly, which is Scan.
QPushButton* button(const QString& text, const QString& tip, QWidget* parent, const char* name, int left, int top,
                    int width, int height) {
  auto* b = place(new QPushButton(text, parent), name, left, top, width, height);
  b->setToolTip(tip);
  b->setAutoDefault(false);
  return b;
}

// A width of 0 means the width comes from the text's size hint. The height is at least 195 twips
// and never smaller than the hint, so a larger font is not clipped.
QLabel* label(const QString& text, QWidget* parent, const char* name, int left, int top, int width = 0,
              int height = 195) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->move(px(left), px(top));
  l->resize(width > 0 ? px(width) : l->sizeHint().width(), qMax(px(height), l->sizeHint().height()));
  return l;
}

// Text shown in the three preview labels whenever the preview is reset.
const QString kNotAvailable = QStringLiteral("<not available>");
// The Close tag value that means a running transfer must stop; cancelRequested compares against
// exactly this text.
const QString kStop = QStringLiteral("stop");

}  // namespace

frmInetScan::frmInetScan(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(QStringLiteral("frmInetScan"));
  setWindowTitle(QStringLiteral("Web Image"));
  subSetFixedDialogFrame(this);
  // The dialog has a fixed size and no layout, so every child keeps the position given below.
  setFixedSize(px(8535), px(7875));

  auto* fraUrl = place(new QGroupBox(QStringLiteral("URL"), this), "fraUrl", 120, 120, 8295, 1335);
  txtURL_ = place(new QLineEdit(fraUrl), "txtURL", 120, 360, 8040, 285);
  txtURL_->setToolTip(QStringLiteral("Enter URL to scan for pictures"));
  cmdScan_ =
      button(QStringLiteral("&Scan"), QStringLiteral("Scan url for images"), fraUrl, "cmdScan", 120, 840, 1455, 360);
  cmdScan_->setDefault(true);
  cmdClear_ =
      button(QStringLiteral("C&lear"), QStringLiteral("Clear formular"), fraUrl, "cmdClear", 5160, 840, 1455, 360);
  cmdLoadUrl_ = button(QStringLiteral("&Goto Page..."), QStringLiteral("Load URL in browser..."), fraUrl, "cmdLoadUrl",
                       6720, 840, 1455, 360);

  fraImages_ = place(new QGroupBox(QStringLiteral("Images"), this), "fraImages", 120, 1560, 8295, 3615);
  lstImages_ = place(new QTreeWidget(fraImages_), "lstImages", 120, 240, 8055, 2895);
  lstImages_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("URL")});
  lstImages_->setRootIsDecorated(false);
  lstImages_->setColumnWidth(0, px(3000));
  lstImages_->setColumnWidth(1, px(5000));
  lstImages_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstImages_->header()->setSectionsClickable(true);
  // The three radio options choose what Select does to the check boxes: tick all, untick all, or
  // invert. Clicking one moves the focus to Select whenever that button is enabled.
  const char* optNames[] = {"optSelect(0)", "optSelect(1)", "optSelect(2)"};
  const QString optTexts[] = {QStringLiteral("Select All"), QStringLiteral("Select None"),
                              QStringLiteral("Invert Selection")};
  const QString optTips[] = {QStringLiteral("Select all images in list"), QStringLiteral("Select no image in list"),
                             QStringLiteral("Invert selection of images in list")};
  const int optLeft[] = {120, 1680, 3600};
  for (int i = 0; i < 3; ++i) {
    optSelect_[i] = place(new QRadioButton(optTexts[i], fraImages_), optNames[i], optLeft[i], 3240, 1455 + 300, 255);
    optSelect_[i]->setToolTip(optTips[i]);
    connect(optSelect_[i], &QRadioButton::clicked, this, [this] {
      if (cmdSelectImg_->isEnabled()) cmdSelectImg_->setFocus();
    });
  }
  // Select All is the starting mode.
  optSelect_[0]->setChecked(true);
  cmdSelectImg_ = button(QStringLiteral("&Select"), QStringLiteral("Select images to download"), fraImages_,
                         "cmdSelectImg", 6960, 3215, 1215, 315);

  auto* fraPreview = place(new QGroupBox(QStringLiteral("Preview Image"), this), "fraPreview", 120, 5280, 4335, 1815);
  txtImgURL_ = place(new QLineEdit(fraPreview), "txtImgURL", 120, 270, 2520, 285);
  txtImgURL_->setToolTip(QStringLiteral("Enter URL to scan for pictures"));
  cmdPreview_ = button(QStringLiteral("&Preview"), QStringLiteral("Preview selected image"), fraPreview, "cmdPreview",
                       2760, 270, 1455, 315);
  imgPreview_ = new ImageControl(fraPreview);
  imgPreview_->setObjectName(QStringLiteral("imgPreview"));
  // The image control keeps its own place in twips and applies it at every resize: its place
  // grows with the window, its size is the picture box's.
  imgPreview_->moveTwips(120 * fctDesignScale(), 720 * fctDesignScale());
  imgPreview_->resizeTwips(1575, 975);
  // The filter lets eventFilter catch a double-click on the preview and open the picture full
  // screen.
  imgPreview_->installEventFilter(this);
  label(QStringLiteral("Filename:"), fraPreview, "lblFilenameC", 1800, 720);
  lblFilename_ = label(QStringLiteral("<>"), fraPreview, "lblFilename", 2640, 720, 1620);
  label(QStringLiteral("URL:"), fraPreview, "lblImgUrlC", 1800, 1080);
  lblImgUrl_ = label(QStringLiteral("<>"), fraPreview, "lblImgUrl", 2640, 1080, 1620);
  label(QStringLiteral("Filesize:"), fraPreview, "lblFileSizeC", 1800, 1440);
  lblFileSize_ = label(QStringLiteral("<>"), fraPreview, "lblFileSize", 2640, 1440, 1620);
  lblFileSize_->setToolTip(QStringLiteral("Filesize"));

  auto* fraDownload =
      place(new QGroupBox(QStringLiteral("Download Images"), this), "fraDownloadAll", 4560, 5280, 3855, 1815);
  label(QStringLiteral("Select Target Root:"), fraDownload, "lblSelectTarget", 120, 360);
  cmdTargetRoot_ = button(QStringLiteral("..."), QStringLiteral("Search target root path..."), fraDownload,
                          "cmdTargetRoot", 1680, 300, 375, 315);
  cmdDownloadAll_ = button(QStringLiteral("&Download"), QStringLiteral("Download selected images"), fraDownload,
                           "cmdDownloadAll", 2280, 300, 1455, 315);
  lblTargetRoot_ = label(QStringLiteral("<...>"), fraDownload, "lblTargetRoot", 120, 720, 3495, 255);
  label(QStringLiteral("Enter Name For New Subfolder:"), fraDownload, "lblFile", 120, 1200);
  txtSubfolder_ = place(new QLineEdit(fraDownload), "txtSubfolder", 120, 1440, 3600, 285);
  txtSubfolder_->setToolTip(QStringLiteral("Enter name for a new subfolder"));
  // The name is limited to 30 characters. The event filter installed next also refuses single keys
  // that cannot appear in a file name.
  txtSubfolder_->setMaxLength(30);
  txtSubfolder_->installEventFilter(this);

  cmdClose_ = button(QStringLiteral("&Close"), QStringLiteral("Cancel "), this, "cmdClose", 120, 7200, 1455, 360);
  cmdApply_ = button(QStringLiteral("&Apply Image"), QStringLiteral("Apply image to program"), this, "cmdApply", 6960,
                     7200, 1455, 360);
  stbStatus_ = new QStatusBar(this);
  stbStatus_->setObjectName(QStringLiteral("stbStatus"));
  stbStatus_->setSizeGripEnabled(false);
  // Without a layout, the status bar is placed by hand along the bottom 22 pixels, across the full
  // fixed width.
  stbStatus_->setGeometry(0, height() - 22, width(), 22);

  connect(cmdScan_, &QPushButton::clicked, this, &frmInetScan::cmdScan_Click);
  connect(cmdClear_, &QPushButton::clicked, this, &frmInetScan::cmdClear_Click);
  connect(cmdLoadUrl_, &QPushButton::clicked, this, &frmInetScan::cmdLoadUrl_Click);
  connect(cmdSelectImg_, &QPushButton::clicked, this, &frmInetScan::cmdSelectImg_Click);
  connect(cmdClose_, &QPushButton::clicked, this, &frmInetScan::cmdClose_Click);
  connect(cmdPreview_, &QPushButton::clicked, this, &frmInetScan::cmdPreview_Click);
  connect(cmdApply_, &QPushButton::clicked, this, &frmInetScan::cmdApply_Click);
  connect(cmdTargetRoot_, &QPushButton::clicked, this, &frmInetScan::cmdTargetRoot_Click);
  connect(cmdDownloadAll_, &QPushButton::clicked, this, &frmInetScan::cmdDownloadAll_Click);
  // Any edit enables Clear. Scan and Goto Page are enabled only while the text passes the URL
  // check.
  connect(txtURL_, &QLineEdit::textChanged, this, [this](const QString& text) {
    cmdClear_->setEnabled(true);
    const bool valid = fctCheckUrl(text, false);
    cmdScan_->setEnabled(valid);
    cmdLoadUrl_->setEnabled(valid);
  });
  // Enter runs Scan once: through the default button, or here while Scan is disabled, so
  // that a refused address still gets its message.
  connect(txtURL_, &QLineEdit::returnPressed, this, [this] {
    if (!cmdScan_->isEnabled()) cmdScan_Click();
  });
  connect(txtImgURL_, &QLineEdit::textChanged, this,
          [this](const QString& text) { cmdPreview_->setEnabled(fctCheckUrl(text, false)); });
  // Each change of the subfolder name re-evaluates whether Download can be pressed.
  connect(txtSubfolder_, &QLineEdit::textChanged, this, [this] { subEnableDownload(true); });
  connect(lstImages_, &QTreeWidget::itemClicked, this, [this] { lstImages_Click(); });
  connect(lstImages_, &QTreeWidget::itemDoubleClicked, this, [this] { cmdPreview_Click(); });
  // A click on a column header sorts the image list by that column.
  connect(lstImages_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { subSortListViewByColumn(lstImages_, column); });

  // Form_Load runs last because it calls cmdClear_Click and sets texts that reach widgets created
  // above.
  Form_Load();
}

frmInetScan::~frmInetScan() { unloadOnce(); }

// The status text is whatever message the status bar currently shows.
QString frmInetScan::statusText() const { return stbStatus_->currentMessage(); }

// An empty text clears the status bar instead of showing an empty message.
void frmInetScan::setStatus(const QString& text) {
  if (text.isEmpty())
    stbStatus_->clearMessage();
  else
    stbStatus_->showMessage(text);
}

// True only while the Close tag is "stop". Close sets it during a run, and Form_Unload sets it on
// unload.
bool frmInetScan::cancelRequested() const { return cmdClose_->property("tag").toString() == kStop; }

// Every preview reuses one fixed file name. The file goes in the program folder when that is a
// writable directory, otherwise in the cache location, which is created first.
QString frmInetScan::previewFilePath() {
  const QString name = QStringLiteral("tmpGpYP8.tmp");
  const QFileInfo folder(programFolder());
  if (folder.isDir() && folder.isWritable()) return QDir(programFolder()).filePath(name);
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  QDir().mkpath(cache);
  return QDir(cache).filePath(name);
}

void frmInetScan::Form_Load() {
  ErrorScope scope;
  strActiveForm = QStringLiteral("frmInetScan");
  scope.run([this] { subSetAppStatus(true, windowTitle()); });
  scope.run([this] {
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  });
  // While this flag is set, cmdClear_Click leaves the focus alone because the window is still
  // being built.
  bitFormLoading_ = true;
  VbRegExp& re = objRegExp();
  re.Global = true;
  re.Multiline = true;
  re.IgnoreCase = true;
  // A preview size that was never set falls back to 1575 x 975 twips, the same size given to the
  // preview control.
  if (InetBox.width <= 0) InetBox = {1575, 975};
  strTargetRoot_.clear();
  strTargetFolder_.clear();
  scope.run([this] {
    for (QWidget* w : std::initializer_list<QWidget*>{txtURL_, txtImgURL_, txtSubfolder_, cmdScan_, cmdClear_,
                                                      cmdLoadUrl_, cmdSelectImg_, cmdPreview_, cmdTargetRoot_,
                                                      cmdDownloadAll_, cmdClose_, cmdApply_})
      subApplyOfficeBorder(w);
  });
  cmdClear_Click();
  if (!Settings.InetURL.isEmpty()) txtURL_->setText(Settings.InetURL);
  bitFormLoading_ = false;
  subSetDefaultCursor();
}

void frmInetScan::Form_Unload() {
  // Marking Close as stopping first makes any transfer still running see cancelRequested and end.
  cmdClose_->setProperty("tag", kStop);
  strActiveForm = QStringLiteral("MDIFormMain");
  ErrorScope scope;
  scope.run([] { subSetAppStatus(false, QString()); });
}

void frmInetScan::closeEvent(QCloseEvent* event) {
  // The title bar's close box is offered only while idle.
  if (!cmdClose_->property("tag").toString().isEmpty()) {
    event->ignore();
    return;
  }
  UnloadingDialog::closeEvent(event);
}

// Escape goes through Close only while that button is enabled, so once a cancel is pending a
// second Escape does nothing.
void frmInetScan::reject() {
  if (cmdClose_->isEnabled()) cmdClose_Click();
}

bool frmInetScan::eventFilter(QObject* watched, QEvent* event) {
  // The double-click is consumed here so it does not also reach the image control.
  if (watched == imgPreview_ && event->type() == QEvent::MouseButtonDblClick) {
    imgPreview_DblClick();
    return true;
  }
  if (watched == txtSubfolder_ && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Only one-character key texts are checked. Keys with no text, such as arrows and Backspace,
    // pass through, and a refused character is swallowed.
    if (text.size() == 1 && !fctIsValidFileNameKey(text.at(0).unicode())) return true;
  }
  // Focusing a filtered line edit selects all its text, so typing replaces the old name.
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) subSelectAllText(box);
  }
  return QDialog::eventFilter(watched, event);
}

void frmInetScan::cmdClear_Click() {
  // Setting this text fires textChanged, which enables Clear and may enable Scan. That is why the
  // three buttons are disabled only after it.
  txtURL_->setText(QStringLiteral("http://www."));
  setStatus(QString());
  subResetPreview(true);
  strScanUrl_.clear();
  // Enabling the controls also resets the Close tag to empty and the Close caption to "&Close".
  subEnableControls(true);
  cmdClear_->setEnabled(false);
  cmdScan_->setEnabled(false);
  cmdLoadUrl_->setEnabled(false);
  if (!bitFormLoading_) txtURL_->setFocus();
}

void frmInetScan::cmdLoadUrl_Click() {
  const QString address = txtURL_->text();
  // This check uses true rather than the false passed while typing; a refused address only gets
  // the focus back.
  if (fctCheckUrl(address, true))
    subShellOpenValue(address, fctFindAssociatedExe(address), 3);
  else
    txtURL_->setFocus();
}

void frmInetScan::cmdScan_Click() {
  strScanUrl_ = txtURL_->text();
  if (strScanUrl_.size() > 7 && !strScanUrl_.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
      !strScanUrl_.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    strScanUrl_.prepend(QStringLiteral("http://"));
    // Writing the completed address back fires textChanged again, so the button states follow the
    // new text.
    txtURL_->setText(strScanUrl_);
  }
  if (!fctCheckUrl(strScanUrl_, true)) {
    txtURL_->setFocus();
    return;
  }
  subResetPreview(true);
  subSetBusyCursor();
  // Disabling sets the Close tag to "run" and turns Close into Cancel, so a click during the
  // transfer asks it to stop.
  subEnableControls(false);
  // The address is saved before the transfer starts, so it is kept even when the fetch fails or is
  // cancelled.
  Settings.InetURL = strScanUrl_;
  setStatus(QStringLiteral("Connecting to server..."));
  // The page read is capped at kMaxPageBytes. The lambda is polled during the transfer so that a
  // click on Cancel can end it early.
  const InetTransfer::Result answer = msInet_.get(
      strScanUrl_, [this] { return cancelRequested(); }, InetTransfer::kMaxPageBytes);
  // The program's ending stopped the transfer: nothing more is said or shown.
  if (programEnding) return;
  QString source;
  QString encoding;
  // Cancel is checked before the answer is looked at, so a cancelled fetch leaves the source empty
  // and gets no error text below.
  if (cancelRequested()) {
    setStatus(QStringLiteral("Canceled downloading source."));
    info(QStringLiteral("Downloading source canceled..."));
  } else if (answer.ok()) {
    source = fctDecodeWebPage(answer.body, answer.contentType);
    encoding = fctWebPageEncoding(answer.body, answer.contentType);
  }
  if (!source.isEmpty()) {
    setStatus(QStringLiteral("Reading images from source..."));
    fillList(strScanUrl_, source, encoding);
    subEnableControls(true);
    // The count picks the wording: 0 gives "no image found", 1 gives "one image found", and 5
    // gives "Images - 5 images found" in the frame title. Focus goes back to the address when
    // nothing was found.
    const int n = lstImages_->topLevelItemCount();
    if (n == 0) {
      setStatus(QStringLiteral("Finished, no image found."));
      fraImages_->setTitle(QStringLiteral("Images - no image found"));
      txtURL_->setFocus();
    } else if (n == 1) {
      setStatus(QStringLiteral("Finished, one image found."));
      fraImages_->setTitle(QStringLiteral("Images - one image found"));
      lstImages_->setFocus();
    } else {
      setStatus(QStringLiteral("Finished, ") + QString::number(n) + QStringLiteral(" images found."));
      fraImages_->setTitle(QStringLiteral("Images - ") + QString::number(n) + QStringLiteral(" images found"));
      lstImages_->setFocus();
    }
  } else {
    // A cancel has already written its own status, so the error text appears only when the fetch
    // itself failed.
    if (!cancelRequested())
      setStatus(QStringLiteral("Error downloading source, please check the url or your internet connection."));
    subEnableControls(true);
  }
  subSetDefaultCursor();
}

void frmInetScan::fillList(const QString& pageUrl, QString& source, const QString& encoding) {
  bool tooShort = false;
  // The source is passed by non-const reference and may be changed by the reader.
  const std::vector<WebImage> images = fctReadImagesFromSource(pageUrl, source, &tooShort, encoding);
  // When the reader flags the source as too short, the list is left as it is; a scan has already
  // emptied it through subResetPreview.
  if (tooShort) return;
  lstImages_->clear();
  for (const WebImage& image : images) {
    auto* item = new QTreeWidgetItem(lstImages_, {image.name, image.url});
    // Every found image gets its own check box, which starts unticked and is later read by
    // Download.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
  }
}

void frmInetScan::lstImages_Click() {
  // With no selected row, the name and address stay empty, so the image URL box is cleared.
  const int r = fctGetListViewSelectedIndex(lstImages_);
  QString name;
  QString address;
  if (r >= 0) {
    name = lstImages_->topLevelItem(r)->text(0);
    address = lstImages_->topLevelItem(r)->text(1);
  }
  lstImages_->setToolTip(QStringLiteral("'") + name + QStringLiteral("' on '") + fctGetBaseUrl(address, true) +
                         QStringLiteral("'"));
  // Filling the image URL box fires its textChanged, which enables Preview when the address is
  // valid.
  txtImgURL_->setText(address);
}

void frmInetScan::cmdSelectImg_Click() {
  subSetBusyCursor();
  for (int i = 0; i < lstImages_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lstImages_->topLevelItem(i);
    Qt::CheckState state = item->checkState(0);
    if (optSelect_[0]->isChecked())
      state = Qt::Checked;
    else if (optSelect_[1]->isChecked())
      state = Qt::Unchecked;
    else
      state = state == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    item->setCheckState(0, state);
  }
  subSetDefaultCursor();
}

void frmInetScan::cmdClose_Click() {
  subSetBusyCursor();
  // While an action runs, the first click only asks it to stop and disables Close. The busy cursor
  // stays until the running action restores it.
  if (!cmdClose_->property("tag").toString().isEmpty()) {
    cmdClose_->setProperty("tag", kStop);
    cmdClose_->setEnabled(false);
    return;
  }
  closeAction();
  subSetDefaultCursor();
}

void frmInetScan::closeAction(int result) {
  ErrorScope scope;
  scope.run([this] {
    QString folder = strTargetFolder_;
    // After a download into an existing new folder, and when the file tree window is loaded, that
    // folder is selected there and its click handler runs.
    if (!folder.isEmpty() && fctFolderExists(folder)) {
      if (auto* tree = qobject_cast<frmFiletree*>(FormRegistry::instance().loaded(QStringLiteral("frmFiletree")))) {
        tree->DirTree()->setSelectedFolder(folder);
        tree->subDirTreeClick();
      }
    }
  });
  scope.run([] { subWriteSettingsFile(); });
  // Ends the dialog directly: its unload marks Close as stopping, so nothing may ask Close again.
  done(result);
  if (QWidget* main = fctMainWindow()) main->activateWindow();
}

// Sets the whole window state for idle (true) or busy (false), including the Close caption and the
// "run" or empty tag that cancelRequested and closeEvent read.
void frmInetScan::subEnableControls(bool pbitEnabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{txtURL_, cmdScan_, cmdClear_, cmdLoadUrl_})
    w->setEnabled(pbitEnabled);
  if (pbitEnabled) {
    cmdClose_->setEnabled(true);
    subEnableCloseButton(this);
    cmdPreview_->setEnabled(fctCheckUrl(txtImgURL_->text(), false));
    cmdApply_->setEnabled(fctImageHasPicture(imgPreview_, false));
    cmdClose_->setText(QStringLiteral("&Close"));
    cmdClose_->setProperty("tag", QString());
  } else {
    cmdPreview_->setEnabled(false);
    cmdApply_->setEnabled(false);
    subDisableCloseButton(this);
    cmdClose_->setText(QStringLiteral("&Cancel"));
    cmdClose_->setProperty("tag", QStringLiteral("run"));
  }
  // Controls that act on the list are enabled only when the list has rows and the window is idle.
  const bool rows = lstImages_->topLevelItemCount() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{cmdSelectImg_, optSelect_[0], optSelect_[1], optSelect_[2],
                                                    cmdTargetRoot_, lstImages_, txtImgURL_, txtSubfolder_})
    w->setEnabled(rows && pbitEnabled);
  // With no rows, Preview stays disabled even when a valid address was typed, overriding the state
  // set above.
  if (!rows) cmdPreview_->setEnabled(false);
  subEnableDownload(pbitEnabled);
}

void frmInetScan::subResetPreview(bool pbitClearList) {
  lstImages_->setToolTip(QString());
  ErrorScope scope;
  // Loading with "reset" empties the preview control at the stored preview size.
  scope.run([this] { subLoadImageFit(imgPreview_, InetBox, true, QStringLiteral("reset"), nullptr, QString()); });
  imgPreview_->setToolTip(QString());
  for (QLabel* l : {lblFilename_, lblImgUrl_, lblFileSize_}) l->setText(kNotAvailable);
  lblFilename_->setToolTip(QString());
  lblImgUrl_->setToolTip(QString());
  // A full reset also empties the list and the image address, so Apply loses its picture as well.
  if (pbitClearList) {
    txtImgURL_->clear();
    lstImages_->clear();
    fraImages_->setTitle(QStringLiteral("Images"));
    cmdApply_->setEnabled(false);
  }
  subEnableDownload(true);
}

void frmInetScan::subEnableDownload(bool pbitEnabled) {
  // Download needs all three: an idle window, at least one row, and a subfolder name. The target
  // root is checked only when the button is pressed.
  cmdDownloadAll_->setEnabled(pbitEnabled && lstImages_->topLevelItemCount() > 0 && !txtSubfolder_->text().isEmpty());
}

void frmInetScan::cmdPreview_Click() {
  subSetBusyCursor();
  subEnableControls(false);
  ErrorScope scope;
  scope.run([this] {
    // A selected row supplies the file name, but the address comes from the URL box, which the
    // user may have edited.
    const int r = fctGetListViewSelectedIndex(lstImages_);
    const QString address = txtImgURL_->text();
    const QString file = previewFilePath();
    subResetPreview(false);
    // An empty file path or a failed URL check stops here with a message, as does having no row
    // selected.
    if (r < 0 || file.isEmpty() || !fctCheckUrl(address, false)) {
      info(QStringLiteral("Please select an image you want to preview or enter a valid source-url."));
      return;
    }
    const QString name = lstImages_->topLevelItem(r)->text(0);
    setStatus(QStringLiteral("Downloading image..."));
    DownloadContext context{&msInet_, [this] { return cancelRequested(); },
                            [this](const QString& text) { setStatus(text); }};
    // A failed download leaves silently when the program is ending; otherwise only the status
    // reports it.
    if (!fctDownloadImage(address, file, context)) {
      if (programEnding) return;
      setStatus(QStringLiteral("Error downloading image from server."));
      return;
    }
    try {
      subLoadImageFit(imgPreview_, InetBox, true, QStringLiteral("fileload"), nullptr, file);
    } catch (const AppError&) {
      imgPreview_->clearPicture();
    }
    imgPreview_->setToolTip(name);
    if (fctImageHasPicture(imgPreview_, false)) {
      setStatus(QStringLiteral("Successfully downloaded image from server."));
      lblFilename_->setText(fctShortenText(name, 20));
      lblFilename_->setToolTip(name);
      lblImgUrl_->setText(fctShortenText(address, 20));
      lblImgUrl_->setToolTip(address);
      lblFileSize_->setText(fctFormatFileSizeKB(file, 3, true));
      // The temporary file is deleted only after a successful load, once its size has been read
      // for the label.
      QFile::remove(file);
    } else {
      setStatus(QStringLiteral("Error, picture not found on server"));
    }
  });
  // Runs after the scope whatever happened inside it, so the window always returns to idle with an
  // empty Close tag.
  subEnableControls(true);
  subSetDefaultCursor();
}

void frmInetScan::imgPreview_DblClick() {
  subSetBusyCursor();
  if (fctImageHasPicture(imgPreview_, false))
    subShowPicture(this, QStringLiteral("ShowFullscreen"), QStringLiteral("img"), nullptr, imgPreview_, QString());
  subSetDefaultCursor();
}

void frmInetScan::cmdApply_Click() {
  subSetBusyCursor();
  // Apply passes true to the picture check, unlike the quiet false used in the other checks.
  if (fctImageHasPicture(imgPreview_, true)) {
    subSetViewPicture(imgPreview_, QStringLiteral("Web Image"));
    // Applying closes the dialog with Accepted.
    closeAction(QDialog::Accepted);
  }
  subSetDefaultCursor();
}

void frmInetScan::cmdTargetRoot_Click() {
  // The prompt starts from the current root when it still exists, otherwise from strSelFolder, and
  // the result of fctGetValidFolder is what it shows.
  if (!fctFolderExists(strTargetRoot_)) strTargetRoot_ = strSelFolder;
  strTargetRoot_ = fctGetValidFolder(strTargetRoot_, 5);
  FolderPrompt prompt;
  prompt.title = QStringLiteral("Select Target Root:");
  prompt.folder = strTargetRoot_;
  strTargetRoot_ = prompts().folder(prompt);
  if (!strTargetRoot_.isEmpty()) {
    // A chosen folder that fails the existence check is dropped with a warning, leaving no target
    // root.
    if (!fctFolderExists(strTargetRoot_)) {
      strTargetRoot_.clear();
      msgBox(QStringLiteral("Error while checking folder, it may not exist."), PromptButtons::Ok, PromptIcon::Warning);
    } else {
      lblTargetRoot_->setText(fctShortenText(strTargetRoot_, 30));
    }
  }
  subEnableDownload(true);
}

void frmInetScan::cmdDownloadAll_Click() {
  const int n = lstImages_->topLevelItemCount();
  bool anyTicked = false;
  // The OR stops calling checkState once a ticked row has been found.
  for (int i = 0; i < n; ++i) anyTicked = anyTicked || lstImages_->topLevelItem(i)->checkState(0) == Qt::Checked;
  if (!anyTicked) {
    info(QStringLiteral("Please select at least one image you want to download!"));
    cmdSelectImg_->setFocus();
    return;
  }
  if (!fctFolderExists(strTargetRoot_)) {
    msgBox(QStringLiteral("Target root folder does not exist."), PromptButtons::Ok, PromptIcon::Warning);
    cmdTargetRoot_->setFocus();
    return;
  }
  const QString subfolder = txtSubfolder_->text();
  strTargetFolder_ = QDir(strTargetRoot_).filePath(subfolder);
  QString probe = strTargetFolder_;
  // A blank or whitespace-only name is refused here too, as is a name that already exists as a
  // folder or as a file.
  if (fctFolderExists(probe) || QFileInfo::exists(strTargetFolder_) || subfolder.trimmed().isEmpty()) {
    info(QStringLiteral("Subfolder already exists, please enter an new subfolder."));
    txtSubfolder_->setFocus();
    return;
  }
  // A pasted name may hold what the keys refuse: it must name one new folder in the root.
  if (!fctIsSafeFileName(subfolder) || fctSafeChildPath(strTargetRoot_, subfolder).isEmpty()) {
    info(QStringLiteral("Please enter a valid name for the new subfolder."));
    txtSubfolder_->setFocus();
    return;
  }
  // The subfolder is created before any download. A failure reports path/file error 75 and starts
  // nothing.
  if (!QDir(strTargetRoot_).mkdir(subfolder)) {
    setStatus(QStringLiteral("Error downloading images from server."));
    subShowError(QStringLiteral("75"), QStringLiteral("Path/File access error"));
    return;
  }
  // With the trailing slash, each later child path lands inside the new folder.
  strTargetFolder_ += QLatin1Char('/');
  subSetBusyCursor();
  subEnableControls(false);
  bool cancelled = false;
  DownloadContext context{&msInet_, [this] { return cancelRequested(); },
                          [this](const QString& text) { setStatus(text); }};
  for (int i = 0; i < n; ++i) {
    QTreeWidgetItem* item = lstImages_->topLevelItem(i);
    if (item->checkState(0) == Qt::Checked) {
      const QString name = item->text(0);
      const QString address = item->text(1);
      // A row whose name gives no safe path inside the folder, or whose address fails the URL
      // checks, is skipped without a message.
      const QString target = fctSafeChildPath(strTargetFolder_, name);
      if (!target.isEmpty() && fctCheckUrl(address, false) && fctIsWebUrl(address)) {
        setStatus(QStringLiteral("Downloading image ") + QString::number(i + 1) + QStringLiteral(" of ") +
                  QString::number(n) + QStringLiteral(" images..."));
        fctDownloadImage(address, target, context);
      }
    }
    // Cancel is checked after every row, ticked or not. On program ending the method leaves at
    // once and shows nothing more.
    if (programEnding) return;
    if (cancelRequested()) {
      setStatus(QStringLiteral("Canceled downloading images."));
      cancelled = true;
      break;
    }
  }
  if (!cancelled) {
    // Compares the files in the new folder with the count of every row, not only the ticked ones.
    // For example, 10 rows with 4 ticked and saved give "Successfully downloaded 4 images of 10".
    const int m = static_cast<int>(QDir(strTargetFolder_).entryList(QDir::Files | QDir::NoDotAndDotDot).size());
    if (m == n)
      setStatus(QStringLiteral("Successfully downloaded all images from server."));
    else
      setStatus(QStringLiteral("Successfully downloaded ") + QString::number(m) + QStringLiteral(" images of ") +
                QString::number(n));
  }
  subSetDefaultCursor();
  subEnableControls(true);
}
