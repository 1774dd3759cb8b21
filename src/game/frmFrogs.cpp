/*
 * Shows the frog puzzle in a frameless modal window and serves as the FrogPuzzleView its
 * FrogPuzzle model calls back into: the model decides, and this class paints, waits and plays
 * sounds. A move runs press, carry, drop. eventFilter sends a press on a cell to
 * imgGrid_MouseDown, which grabs the mouse; mouseMoveEvent moves the drag picture;
 * mouseReleaseEvent hands the cell under the pointer to imgGrid_DragDrop, which asks the model to
 * jump. Each cell label keeps the state it shows as its "shownState" text property, and every
 * control is placed in twips converted to pixels.
 */
#include "game/frmFrogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/Prompts.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "game/FrogChirp.h"
#include "game/FrogPictures.h"

namespace {

// This flag is shared by every window of this kind; when set, wait() returns at once, so the end
// sequences run without delays.
bool instantWaits = false;

constexpr int kWindowWidth = 7500;
constexpr int kWindowHeight = 5715;

int px(double twips) { return twipsToPixels(twips); }
QRect twipRect(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

// Edge water and water share picture 0; only lily pads and frogs get pictures of their own.
int pictureIndex(SwampCell state) {
  switch (state) {
    case SwampCell::LilyPad: return 1;
    case SwampCell::Frog: return 2;
    default: return 0;  // water and edge water
  }
}

// The label is sized to its text after the font is set, so later text changes need their own
// adjustSize.
QLabel* makeLabel(QWidget* parent, const QString& text, QPoint twips, const QColor& colour, double points) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(points);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->move(px(twips.x()), px(twips.y()));
  label->adjustSize();
  return label;
}

const QColor kLightGreen(128, 255, 128);

}  // namespace

void frmFrogs::setInstantWaits(bool instant) { instantWaits = instant; }

frmFrogs::frmFrogs(QWidget* owner) : UnloadingDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmFrogs"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  setFixedSize(px(kWindowWidth), px(kWindowHeight));
  // Attaching the view before the cells exist works because only Form_Load, run after
  // buildControls, makes the model draw.
  game_.setView(this);
  chirp_ = new FrogChirp(this);
  buildControls();
  Form_Load();
}

frmFrogs::~frmFrogs() {
  // Later model calls go to its silent default view instead of this window.
  game_.setView(nullptr);
  unloadOnce();
}

void frmFrogs::buildControls() {
  QPalette palette = this->palette();
  palette.setBrush(QPalette::Window, FrogPictures::background(size()));
  setPalette(palette);
  setAutoFillBackground(true);

  static const char* const kKeys[] = {"water", "leaf", "frog", "blink", "drag"};
  // Index order matters: pictureIndex gives 0 to 2, blinkFrog uses 3 and the carry pointer uses 4.
  for (int i = 0; i < 5; ++i) cellPictures_[i] = FrogPictures::cell(QLatin1String(kKeys[i]));

  for (int n = 0; n < 100; ++n) {
    auto* cell = new QLabel(this);
    cell->setObjectName(QStringLiteral("imgGrid(%1)").arg(n));
    // Cells are 480 twips, laid out in row order to match FrogPuzzle::cellNumber: cell 12 is
    // column 3, row 2, at 1260, 1170 twips.
    cell->setGeometry(twipRect(300 + 480 * (n % 10), 690 + 480 * (n / 10), 480, 480));
    cell->setAlignment(Qt::AlignCenter);
    // The property stays empty until the model first shows the cell, so no press is taken as a
    // frog before then.
    cell->setProperty("shownState", QString());
    cell->installEventFilter(this);
    imgGrid_[n] = cell;
  }

  labels_[0] = makeLabel(this, QStringLiteral("Player Score"), {5880, 420}, Qt::black, 9.75);
  lblScore_ = makeLabel(this, QStringLiteral("0"), {6435, 720}, Qt::blue, 9.75);
  labels_[4] = makeLabel(this, QStringLiteral("Moves Left"), {5940, 1080}, Qt::black, 9.75);
  lblMovesLeft_ = makeLabel(this, QStringLiteral("0"), {6435, 1395}, Qt::blue, 9.75);
  labels_[1] = makeLabel(this, QStringLiteral("Free Lilleys:"), {5880, 1800}, kLightGreen, 8.25);
  labels_[1]->setToolTip(QStringLiteral("Show Free Lilleys"));
  labels_[5] = makeLabel(this, QStringLiteral("Frogs:"), {5880, 2310}, kLightGreen, 8.25);
  labels_[3] = makeLabel(this, QStringLiteral("Game ID:"), {5880, 2760}, kLightGreen, 8.25);
  labels_[6] = makeLabel(this, QStringLiteral("..:: welcome to easteregg ::.."), {1290, 180}, kLightGreen, 9.75);
  labels_[6]->setAlignment(Qt::AlignCenter);
  labels_[6]->hide();
  // labels_[2] is never set here, hence the null check in eventFilter.
  for (int i : {0, 1, 3, 4, 5, 6}) {
    labels_[i]->setObjectName(QStringLiteral("Labels(%1)").arg(i));
    labels_[i]->installEventFilter(this);
  }
  lblScore_->setObjectName(QStringLiteral("lblScore"));
  lblMovesLeft_->setObjectName(QStringLiteral("lblMovesLeft"));
  lblScore_->setMinimumWidth(px(1000));
  lblMovesLeft_->setMinimumWidth(px(1000));

  chkHelper_ = new QCheckBox(this);
  chkHelper_->setObjectName(QStringLiteral("chkHelper"));
  // The box stands behind its caption, which is wider in most desktop fonts than in the one
  // the window was drawn for.
  chkHelper_->move(qMax(px(6960), labels_[1]->geometry().right() + 4), px(1815));
  chkHelper_->setChecked(true);
  chkHelper_->setToolTip(QStringLiteral("Show free lilleys"));

  txtFrogs_ = new QLineEdit(QStringLiteral("3"), this);
  txtFrogs_->setObjectName(QStringLiteral("txtFrogs"));
  txtFrogs_->setGeometry(twipRect(6600, 2280, 320, 285));
  txtFrogs_->setReadOnly(true);
  txtFrogs_->setAlignment(Qt::AlignRight);
  txtFrogs_->setMaxLength(2);
  txtFrogs_->setToolTip(QStringLiteral("Set number of frogs to use (3-60)"));
  connect(txtFrogs_, &QLineEdit::textChanged, this, [this] { subSelectAllText(txtFrogs_); });

  udnFrogs_ = new QSpinBox(this);
  udnFrogs_->setObjectName(QStringLiteral("udnFrogs"));
  udnFrogs_->setGeometry(twipRect(6920, 2280, 300, 285));
  // The range is one wider than 3 to 60 at each end, so stepping past an end gives a value that
  // udnFrogs_Change wraps: 60 up becomes 61, then 3.
  udnFrogs_->setRange(FrogPuzzle::kMinFrogs - 1, FrogPuzzle::kMaxFrogs + 1);
  udnFrogs_->setValue(FrogPuzzle::kMinFrogs);
  udnFrogs_->setToolTip(txtFrogs_->toolTip());
  // Only the arrows of the box show; the number stands in txtFrogs beside it.
  subShowSpinArrowsOnly(udnFrogs_);
  connect(udnFrogs_, &QSpinBox::valueChanged, this, &frmFrogs::udnFrogs_Change);

  chkSwampNo_ = new QCheckBox(this);
  chkSwampNo_->setObjectName(QStringLiteral("chkSwampNo"));
  chkSwampNo_->move(qMax(px(6960), labels_[3]->geometry().right() + 4), px(2760));
  chkSwampNo_->setToolTip(QStringLiteral("Use current game id for new game"));
  connect(chkSwampNo_, &QCheckBox::toggled, this, [this](bool on) {
    // Only a real change is forwarded, so the model's echo through useCurrentIdChanged does not
    // loop.
    if (game_.useCurrentId() != on) game_.setUseCurrentId(on);
  });

  txtSwampNo_ = new QLineEdit(QStringLiteral("0"), this);
  txtSwampNo_->setObjectName(QStringLiteral("txtSwampNo"));
  txtSwampNo_->setGeometry(twipRect(5880, 3000, 1305, 285));
  txtSwampNo_->setAlignment(Qt::AlignRight);
  txtSwampNo_->setMaxLength(255);
  txtSwampNo_->setToolTip(QStringLiteral("Current game id"));
  // Digits only: typing anything else is dropped, Backspace deletes.
  txtSwampNo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtSwampNo_));
  txtSwampNo_->installEventFilter(this);
  // textEdited fires for typing only, not for setText, so ids set by the model do not come back
  // here.
  connect(txtSwampNo_, &QLineEdit::textEdited, this, [this](const QString& text) { game_.setGameId(text); });

  struct ActionPlace {
    int index, top;
    const char* text;
    const char* tip;
  };
  // index is the slot in imgAction_ that imgAction_Click switches on; the list itself is in screen
  // order, top to bottom.
  static const ActionPlace kActions[] = {{1, 3480, "Undo", "Undo last move"},
                                         {0, 4080, "New Game", "Start a new game"},
                                         {2, 4560, "Replay", "Replay current game"},
                                         {3, 5040, "Animate", "Animate Frogs"}};
  for (const ActionPlace& a : kActions) {
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAction(%1)").arg(a.index));
    const QRect place = twipRect(5880, a.top, 1335, 375);
    picture->setGeometry(place);
    picture->setPixmap(FrogPictures::action(QLatin1String(a.text), place.size()));
    picture->setToolTip(QLatin1String(a.tip));
    picture->installEventFilter(this);
    imgAction_[a.index] = picture;
  }

  imgDrag_ = new QLabel(this);
  imgDrag_->setObjectName(QStringLiteral("imgDrag"));
  imgDrag_->setGeometry(twipRect(660, 120, 450, 450));
  // This lets childAt at the drop point find the cell under the drag picture, not the picture
  // itself.
  imgDrag_->setAttribute(Qt::WA_TransparentForMouseEvents);

  const QSize closeSize(px(235), px(225));
  cmdClose_ = new QToolButton(this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  cmdClose_->setIcon(FrogPictures::closeButton(closeSize));
  cmdClose_->setIconSize(closeSize);
  cmdClose_->setFixedSize(closeSize);
  cmdClose_->setAutoRaise(true);
  cmdClose_->setToolTip(QStringLiteral("Close window"));
  cmdClose_->move(width() - closeSize.width() - px(30), 0);
  connect(cmdClose_, &QToolButton::clicked, this, &frmFrogs::cmdClose_Click);
}

void frmFrogs::Form_Load() {
  ErrorScope scope;
  scope.run([] { subSetAppStatus(true, QStringLiteral("Easteregg game")); });
  scope.run([this] {
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  });
  scope.run([this] {
    subApplyOfficeBorder(this);
    subApplyOfficeBorder(txtFrogs_);
    subApplyOfficeBorder(udnFrogs_);
  });
  // subNewGame charges 10 points, so the score is set to 0 after it for a fresh window.
  scope.run([this] {
    game_.subNewGame();
    game_.setScore(0);
  });
}

void frmFrogs::Form_Unload() {
  ErrorScope scope;
  scope.run([] { subSetAppStatus(false, QString()); });
}

void frmFrogs::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!parentWidget()) return;
  // Centres the window on the owner's top-level window.
  move(parentWidget()->window()->geometry().center() - rect().center());
}

void frmFrogs::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Only an activation that leaves this window active counts, and Form_Activate runs its welcome
  // just once.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmFrogs::Form_Activate() {
  if (bitActivated_) return;
  bitActivated_ = true;
  ErrorScope scope;
  scope.run([this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    labels_[6]->setText(QStringLiteral("..:: welcome to easteregg ::.."));
    labels_[6]->adjustSize();
    labels_[6]->show();
    // Paints the banner before the wait, which itself excludes user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wait(1000);
    subAnimateFrogs();
    labels_[6]->hide();
    // The banner label is reused as the model's no-moves notice, so it is left holding that text.
    labels_[6]->setText(QStringLiteral("No Moves Left - Try Again!"));
    labels_[6]->adjustSize();
  });
  // This matches the wait cursor set in the first step.
  QApplication::restoreOverrideCursor();
}

bool frmFrogs::framed(int index) const { return imgGrid_.at(index)->frameShape() != QFrame::NoFrame; }

void frmFrogs::setFramed(int cellNumber, bool on) {
  if (cellNumber < 0 || cellNumber > 99) return;
  // A box frame marks a free landing lily while a frog is carried.
  imgGrid_[cellNumber]->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
  imgGrid_[cellNumber]->setLineWidth(1);
}

void frmFrogs::imgGrid_MouseDown(int index, QPoint point) {
  // "4" is the text of SwampCell::Frog, so only presses on shown frogs start anything.
  if (imgGrid_.at(index)->property("shownState").toString() != QLatin1String("4")) return;
  ErrorScope scope;
  scope.run([&] {
    if (!game_.fctFrogCanJump(index)) {
      // A frog without a jump costs 5 points and blinks under a forbidden pointer.
      QApplication::setOverrideCursor(Qt::ForbiddenCursor);
      game_.addToScore(-5);
      lblScore_->repaint();
      blinkFrog(index);
      QApplication::restoreOverrideCursor();
      return;
    }
    // The landings come from the fctFrogCanJump call just made for this frog.
    if (chkHelper_->isChecked()) {
      for (const SwampPos& landing : game_.freeLilleys()) {
        if (landing.col != -1) setFramed(FrogPuzzle::cellNumber(landing.col, landing.row), true);
      }
    }
    carriedCell_ = index;
    // The carried cell is the drag object's tag, never its caption: it stands on the swamp.
    imgDrag_->setProperty("Tag", QString::number(index));
    const QRect cell = imgGrid_[index]->geometry();
    // point is relative to the cell, so the drag picture starts where the press was.
    imgDrag_->move(cell.left() + point.x(), cell.top() + point.y());
    setCursor(QCursor(cellPictures_[4], 0, 0));
    // The grab sends the release to this window, whatever child is under the pointer.
    grabMouse();
  });
}

void frmFrogs::imgGrid_DragDrop(int index) {
  ErrorScope scope;
  scope.run([&] {
    // The origin comes from the Tag set on press, and the target must be one of the landings found
    // for that frog.
    const int from = imgDrag_->property("Tag").toString().toInt();
    const SwampPos target = FrogPuzzle::cellPos(index);
    const auto& lilies = game_.freeLilleys();
    const bool match = std::find(lilies.begin(), lilies.end(), target) != lilies.end();
    // Frames are cleared before the check, so a wrong drop clears them too and costs nothing.
    subClearFreeLilleys();
    if (!match) return;
    game_.addToScore(5);
    lblScore_->repaint();
    const SwampPos start = FrogPuzzle::cellPos(from);
    game_.subMoveFrog({start.col, start.row, target.col, target.row});
  });
}

void frmFrogs::Form_DragDrop() { subClearFreeLilleys(); }

void frmFrogs::subClearFreeLilleys() {
  // Frames were drawn only with the helper ticked, so they are cleared only then.
  if (!chkHelper_->isChecked()) return;
  for (const SwampPos& landing : game_.freeLilleys()) {
    if (landing.col != -1) setFramed(FrogPuzzle::cellNumber(landing.col, landing.row), false);
  }
}

void frmFrogs::endCarry() {
  carriedCell_ = -1;
  releaseMouse();
  unsetCursor();
}

void frmFrogs::mousePressEvent(QMouseEvent* event) {
  // The borderless window follows the pointer while it is held on the background.
  if (event->button() == Qt::LeftButton && !carrying() && windowHandle()) windowHandle()->startSystemMove();
  QDialog::mousePressEvent(event);
}

void frmFrogs::mouseMoveEvent(QMouseEvent* event) {
  // The drag picture's top-left corner follows the pointer in window coordinates.
  if (carrying()) imgDrag_->move(event->position().toPoint());
  QDialog::mouseMoveEvent(event);
}

void frmFrogs::mouseReleaseEvent(QMouseEvent* event) {
  if (!carrying()) return QDialog::mouseReleaseEvent(event);
  const QPoint point = event->position().toPoint();
  endCarry();
  QWidget* target = childAt(point);
  if (!target) {
    // A drop on bare background inside the window only clears the frames; a drop outside the
    // window does nothing.
    if (rect().contains(point)) Form_DragDrop();
    return;
  }
  const auto cell = std::find(imgGrid_.begin(), imgGrid_.end(), target);
  if (cell != imgGrid_.end()) imgGrid_DragDrop(static_cast<int>(cell - imgGrid_.begin()));
  // A drop on any other control does nothing.
}

bool frmFrogs::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const auto cell = std::find(imgGrid_.begin(), imgGrid_.end(), watched);
    if (cell != imgGrid_.end()) {
      imgGrid_MouseDown(static_cast<int>(cell - imgGrid_.begin()), mouse->position().toPoint());
      // Every press on a cell is taken here, whatever the button.
      return true;
    }
    const auto action = std::find(imgAction_.begin(), imgAction_.end(), watched);
    // A left press draws a box as the pressed look.
    if (action != imgAction_.end() && mouse->button() == Qt::LeftButton) {
      (*action)->setFrameShape(QFrame::Box);
      return true;
    }
  } else if (type == QEvent::MouseButtonRelease) {
    const auto action = std::find(imgAction_.begin(), imgAction_.end(), watched);
    if (action != imgAction_.end()) {
      (*action)->setFrameShape(QFrame::NoFrame);
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The action fires only if released over the same picture while it is enabled;
      // actionsEnabled never touches Animate, slot 3.
      if ((*action)->rect().contains(mouse->position().toPoint()) && (*action)->isEnabled())
        imgAction_Click(static_cast<int>(action - imgAction_.begin()));
      return true;
    }
  } else if (type == QEvent::MouseButtonDblClick) {
    // Labels 0 to 5 offer to clear the score on double click; labels_[6], the banner, does not.
    for (int i = 0; i <= 5; ++i) {
      if (labels_[i] && watched == labels_[i]) {
        Labels_DblClick(i);
        return true;
      }
    }
  } else if (type == QEvent::FocusIn && watched == txtSwampNo_) {
    // Select-all is deferred to the next turn of the event loop, so it runs after the event that
    // gave focus has been handled.
    QTimer::singleShot(0, txtSwampNo_, [box = txtSwampNo_] { subSelectAllText(box); });
  }
  return QDialog::eventFilter(watched, event);
}

void frmFrogs::imgAction_Click(int index) {
  ErrorScope scope;
  scope.run([&] {
    switch (index) {
      case 0: game_.subNewGame(); break;
      case 1: game_.subUndoMove(); break;
      case 2: game_.subReplayGame(); break;
      case 3: subAnimateFrogs(); break;
      default: break;
    }
  });
}

void frmFrogs::udnFrogs_Change(int value) {
  if (settingCount_) return;
  ErrorScope scope;
  scope.run([&] {
    // The arrows run one wider than the allowed counts at each end, so they wrap.
    int count = value;
    if (count > FrogPuzzle::kMaxFrogs) count = FrogPuzzle::kMinFrogs;
    if (count < FrogPuzzle::kMinFrogs) count = FrogPuzzle::kMaxFrogs;
    game_.setFrogCount(count);
    game_.subNewGame();
  });
}

void frmFrogs::Labels_DblClick(int index) {
  if (index < 0 || index > 5) return;
  MessagePrompt box;
  box.title = QStringLiteral("Clear Score?");
  box.text = QStringLiteral("Reset score to zero?");
  box.icon = PromptIcon::Question;
  box.buttons = PromptButtons::YesNo;
  box.defaultAnswer = PromptAnswer::No;
  // No is the default answer, so Enter keeps the score.
  if (prompts().message(box) == PromptAnswer::Yes) game_.setScore(0);
}

void frmFrogs::subAnimateFrogs() {
  // The loop works on a copy of the model's frog list while each blink waits in a local event
  // loop.
  const std::vector<int> frogs = game_.frogCells();
  for (int frog : frogs) blinkFrog(frog);
}

void frmFrogs::subPlayFrogSound() {
  // The chirp plays on while the pause that belongs to it keeps the rhythm; where no sound
  // can play the pause alone remains.
  if (chirp_) chirp_->play();
  // Each blink therefore takes 300 ms, so animating 10 frogs takes about 3 seconds.
  wait(300);
}

void frmFrogs::cmdClose_Click() {
  ErrorScope scope;
  scope.run([this] {
    // done() ends any carry and closes; the main window is then brought forward.
    done(QDialog::Rejected);
    if (QWidget* main = fctMainWindow()) main->activateWindow();
  });
  scope.discard();
}

// Escape and other rejections take the close button's path.
void frmFrogs::reject() { cmdClose_Click(); }

void frmFrogs::done(int result) {
  // A carry is ended first, so the mouse grab and the drag pointer are released along with the
  // window.
  if (carrying()) endCarry();
  UnloadingDialog::done(result);
}

void frmFrogs::closeEvent(QCloseEvent* event) {
  if (carrying()) endCarry();
  UnloadingDialog::closeEvent(event);
}

// What the puzzle asks of the window.

void frmFrogs::showCell(int cellNumber, SwampCell state) {
  QLabel* cell = imgGrid_.at(cellNumber);
  cell->setPixmap(cellPictures_[pictureIndex(state)]);
  // imgGrid_MouseDown compares against this numeric state text.
  cell->setProperty("shownState", QString::number(static_cast<int>(state)));
}

void frmFrogs::scoreChanged(int score) {
  lblScore_->setText(QString::number(score));
  lblScore_->adjustSize();
}

void frmFrogs::movesLeftChanged(int movesLeft) {
  lblMovesLeft_->setText(QString::number(movesLeft));
  lblMovesLeft_->adjustSize();
}

void frmFrogs::gameIdChanged(const QString& gameId) {
  // Equal text is skipped so the echo from setGameId does not disturb typing.
  if (txtSwampNo_->text() != gameId) txtSwampNo_->setText(gameId);
}

void frmFrogs::frogCountChanged(int frogCount) {
  txtFrogs_->setText(QString::number(frogCount));
  // settingCount_ makes udnFrogs_Change ignore this value, which the model set itself.
  settingCount_ = true;
  udnFrogs_->setValue(frogCount);
  settingCount_ = false;
}

void frmFrogs::useCurrentIdChanged(bool ticked) { chkSwampNo_->setChecked(ticked); }

void frmFrogs::movesLeftCaptionChanged(const QString& caption) {
  labels_[4]->setText(caption);
  labels_[4]->adjustSize();
}

void frmFrogs::noMovesNoticeVisible(bool visible) { labels_[6]->setVisible(visible); }

void frmFrogs::actionsEnabled(bool enabled) {
  for (int i : {0, 1, 2}) imgAction_[i]->setEnabled(enabled);
}

// Each true must be paired with a false, since override cursors stack.
void frmFrogs::busyPointer(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void frmFrogs::repaint() { QDialog::repaint(); }

void frmFrogs::blinkFrog(int cellNumber) {
  QLabel* cell = imgGrid_.at(cellNumber);
  cell->setPixmap(cellPictures_[3]);
  // The blink picture is painted at once because the sound's wait follows. The frog picture goes
  // back afterwards, so this suits frog cells only.
  cell->repaint();
  subPlayFrogSound();
  cell->setPixmap(cellPictures_[2]);
}

void frmFrogs::wait(int milliseconds) {
  if (instantWaits || milliseconds <= 0) return;
  // The window is blocked meanwhile: input waits until afterwards, paints go on.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void frmFrogs::congratulate() {
  MessagePrompt box;
  box.title = QStringLiteral("Congratulations");
  box.text = QStringLiteral("Well done, you made it!!");
  box.icon = PromptIcon::Information;
  prompts().message(box);
}

void registerGameForms() {
  // Each request makes a new window owned by the main window; WA_DeleteOnClose frees it when it
  // closes.
  FormRegistry::instance().registerFactory(QStringLiteral("frmFrogs"), [] { return new frmFrogs(fctMainWindow()); });
}
