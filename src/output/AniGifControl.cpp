/*
 * Shows an animated GIF through a QMovie owned by a unique_ptr. load checks the file by decoding
 * its first frame before creating the movie. Every state change, and the movie's own update and
 * frame signals, schedules a repaint. paintEvent fills the background colour and draws the current
 * frame at the top-left. Without a loaded movie, each playback call returns at once.
 */
#include "output/AniGifControl.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

#include "core/RuntimeErrors.h"
#include "core/Twips.h"
#include "pictures/PictureLoader.h"

AniGifControl::AniGifControl(QWidget* parent) : QWidget(parent) { resize(twipsToPixels(1740), twipsToPixels(1260)); }

AniGifControl::~AniGifControl() = default;

void AniGifControl::load(const QString& path, bool autoSize) {
  // The old movie is dropped before any check, so a failed load leaves the control empty rather
  // than showing the previous file.
  movie_.reset();
  update();
  if (!QFileInfo(path).isFile()) throw runtimeError(53);
  // The movie's decoder allocates frames of the picture's size: the same bound as every picture.
  QImageReader::setAllocationLimit(PictureLoader::allocationLimitMiB());
  // The probe decodes only the first frame, in GIF format. A null frame means the file is no
  // readable GIF, and the frame's size serves autoSize.
  QImageReader probe(path, QByteArray("gif"));
  const QImage first = probe.read();
  if (first.isNull()) throw invalidPictureError();
  movie_ = std::make_unique<QMovie>(path, QByteArray("gif"));
  // CacheNone keeps no decoded frames beyond the current one.
  movie_->setCacheMode(QMovie::CacheNone);
  connect(movie_.get(), &QMovie::updated, this, [this] { update(); });
  connect(movie_.get(), &QMovie::frameChanged, this, [this] { update(); });
  if (autoSize) resize(first.size());
  update();
}

void AniGifControl::play() {
  if (!movie_) return;
  // Stopping before starting makes play begin at the first frame, whether the movie was running,
  // paused or stopped.
  movie_->stop();
  movie_->start();
}

// release without keepFrame destroys the movie, so isLoaded turns false. release with keepFrame
// only stops it. Without release, only a running movie is paused.
void AniGifControl::stop(bool release, bool keepFrame) {
  if (!movie_) return;
  if (release) {
    movie_->stop();
    if (!keepFrame) movie_.reset();
  } else if (movie_->state() == QMovie::Running) {
    movie_->setPaused(true);
  }
  update();
}

void AniGifControl::nextFrame() {
  if (!movie_) return;
  if (movie_->state() == QMovie::Running) movie_->setPaused(true);
  // jumpToNextFrame fails past the last frame.
  if (!movie_->jumpToNextFrame()) {
    // Past the last frame: round to the first and hold it there.
    movie_->stop();
    movie_->start();
    movie_->setPaused(true);
  }
  update();
}

void AniGifControl::setBackColor(const QColor& color) {
  backColor_ = color;
  update();
}

bool AniGifControl::isPlaying() const { return movie_ && movie_->state() == QMovie::Running; }

int AniGifControl::currentFrame() const { return movie_ ? movie_->currentFrameNumber() : -1; }

double AniGifControl::widthTwips() const { return pixelsToTwips(width()); }

double AniGifControl::heightTwips() const { return pixelsToTwips(height()); }

void AniGifControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), backColor_);
  if (movie_) painter.drawImage(0, 0, movie_->currentImage());
}
