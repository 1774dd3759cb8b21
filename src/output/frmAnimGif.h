#pragma once

#include <QSize>

#include "core/UnloadingDialog.h"

class AniGifControl;
class QAction;
class QMenuBar;

// The GIF player: plays one animated GIF file in a small window sized to the picture, with
// a Control menu to restart, play, stop, step, choose the background and close.
class frmAnimGif : public UnloadingDialog {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "Animated GIF";

  // Loads at once; a file whose extension is not ".gif" is refused and the player closes
  // itself before it is shown (closedDuringLoad).
  explicit frmAnimGif(const QString& filePath, QWidget* owner = nullptr);
  ~frmAnimGif() override;

  bool closedDuringLoad() const { return closedDuringLoad_; }
  AniGifControl* control() const { return AniGif_; }
  // A Control menu item by name ("mnuControlPlay", "mnuControlBgColors(3)", ...).
  QAction* menuItem(const QString& name) const;

  // The window's size in twips for a control of the given size in twips.
  static QSize fctPlayerSizeTwips(double controlWidth, double controlHeight);

  void mnuControlRestart_Click();
  void mnuControlPlay_Click();
  void mnuControlStop_Click();
  void mnuControlNextFrame_Click();
  void mnuControlBgColors_Click(int index);
  void mnuControlClose_Click();

 protected:
 private:
  void buildMenu();
  void Form_Load(const QString& filePath);
  void Form_Unload() override;

  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  AniGifControl* AniGif_ = nullptr;
  bool closedDuringLoad_ = false;
};

// File > "Play GIF...": plays the one existing file selected in the browser.
void subPlayAnimatedGif();
// Opens a new player for the file, modal to the main window, unloading one still loaded.
// Returns at once when the player refuses the file.
void subOpenAnimGifPlayer(const QString& filePath);
