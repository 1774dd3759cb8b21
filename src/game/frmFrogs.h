#pragma once

#include <QPixmap>
#include <array>

#include "core/UnloadingDialog.h"
#include "game/FrogPuzzle.h"

class FrogChirp;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

// The frog-jumping puzzle: a borderless window over water with the 10 x 10 swamp, the score,
// the moves left, the frog count and the game id. Frogs are carried by mouse onto a free
// lily pad. Opened modally by the about box's hidden spot and by the runtime timer's dates.
class frmFrogs : public UnloadingDialog, private FrogPuzzleView {
  Q_OBJECT

 public:
  explicit frmFrogs(QWidget* owner = nullptr);
  ~frmFrogs() override;

  // Tests play without the blocking waits of blinks and end sequences.
  static void setInstantWaits(bool instant);

  FrogPuzzle& game() { return game_; }

  // Handlers, by the controls' names.
  void Form_Activate();
  void imgGrid_MouseDown(int index, QPoint point);
  void imgGrid_DragDrop(int index);
  void Form_DragDrop();
  void imgAction_Click(int index);
  void udnFrogs_Change(int value);
  void Labels_DblClick(int index);
  void cmdClose_Click();
  void subClearFreeLilleys();
  void subAnimateFrogs();
  void subPlayFrogSound();

  QLabel* imgGrid(int index) const { return imgGrid_.at(index); }
  const FrogChirp* chirp() const { return chirp_; }
  QLabel* Labels(int index) const { return labels_.at(index); }
  QLabel* lblScore() const { return lblScore_; }
  QLabel* lblMovesLeft() const { return lblMovesLeft_; }
  QCheckBox* chkHelper() const { return chkHelper_; }
  QCheckBox* chkSwampNo() const { return chkSwampNo_; }
  QLineEdit* txtFrogs() const { return txtFrogs_; }
  QLineEdit* txtSwampNo() const { return txtSwampNo_; }
  QSpinBox* udnFrogs() const { return udnFrogs_; }
  QLabel* imgAction(int index) const { return imgAction_.at(index); }
  bool carrying() const { return carriedCell_ >= 0; }
  bool framed(int index) const;
  bool activated() const { return bitActivated_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void done(int result) override;

 private:
  // What the puzzle asks of its window.
  void showCell(int cellNumber, SwampCell state) override;
  void scoreChanged(int score) override;
  void movesLeftChanged(int movesLeft) override;
  void gameIdChanged(const QString& gameId) override;
  void frogCountChanged(int frogCount) override;
  void useCurrentIdChanged(bool ticked) override;
  void movesLeftCaptionChanged(const QString& caption) override;
  void noMovesNoticeVisible(bool visible) override;
  void actionsEnabled(bool enabled) override;
  void busyPointer(bool busy) override;
  void repaint() override;
  void blinkFrog(int cellNumber) override;
  void wait(int milliseconds) override;
  void congratulate() override;

  void buildControls();
  void Form_Load();
  void Form_Unload() override;
  void setFramed(int cellNumber, bool on);
  void endCarry();

  FrogPuzzle game_;
  std::array<QLabel*, 100> imgGrid_{};
  std::array<QLabel*, 7> labels_{};  // no element 2
  std::array<QLabel*, 4> imgAction_{};
  QLabel* lblScore_ = nullptr;
  QLabel* lblMovesLeft_ = nullptr;
  QCheckBox* chkHelper_ = nullptr;
  QCheckBox* chkSwampNo_ = nullptr;
  QLineEdit* txtFrogs_ = nullptr;
  QLineEdit* txtSwampNo_ = nullptr;
  QSpinBox* udnFrogs_ = nullptr;
  QToolButton* cmdClose_ = nullptr;
  QLabel* imgDrag_ = nullptr;
  QPixmap cellPictures_[5];
  FrogChirp* chirp_ = nullptr;

  int carriedCell_ = -1;
  bool bitActivated_ = false;
  bool settingCount_ = false;
};

// Registers the puzzle window with the form registry.
void registerGameForms();
