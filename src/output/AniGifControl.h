#pragma once

#include <QColor>
#include <QWidget>
#include <memory>

class QMovie;

// Plays an animated GIF file. Frames are decoded one at a time as the playback reaches
// them; only the frame shown is held. The area behind the frames takes the background
// colour (property "BackColor").
class AniGifControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
 public:
  explicit AniGifControl(QWidget* parent = nullptr);
  ~AniGifControl() override;

  // Loads the file for playback, stopped on its first frame. With autoSize the control takes
  // the picture's size. Throws AppError when the file is missing or holds no GIF picture.
  void load(const QString& path, bool autoSize);
  // Plays from the first frame.
  void play();
  // Stops the playback. release also lets the file go; keepFrame leaves the frame shown.
  void stop(bool release, bool keepFrame);
  // Pauses the playback and shows the next frame (after the last, the first).
  void nextFrame();

  QColor backColor() const { return backColor_; }
  void setBackColor(const QColor& color);

  bool isLoaded() const { return movie_ != nullptr; }
  bool isPlaying() const;
  // Number of the frame shown, from 0; -1 without a file.
  int currentFrame() const;
  double widthTwips() const;
  double heightTwips() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<QMovie> movie_;
  QColor backColor_ = Qt::black;
};
