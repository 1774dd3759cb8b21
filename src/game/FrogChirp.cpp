#include "game/FrogChirp.h"

#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "game/FrogSound.h"

FrogChirp::FrogChirp(QObject* parent) : QObject(parent) {
  if (QMediaDevices::defaultAudioOutput().isNull()) return;
  // The sound effect plays files only; the chirp made in code is written out once.
  auto wave = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/glimmerpane-chirp-XXXXXX.wav"));
  const QByteArray bytes = frogChirpWave();
  if (!wave->open() || wave->write(bytes) != bytes.size() || !wave->flush()) return;
  wave_ = std::move(wave);
  effect_ = new QSoundEffect(this);
  effect_->setSource(QUrl::fromLocalFile(wave_->fileName()));
}

FrogChirp::~FrogChirp() {
  // The effect lets go of the file before the file goes.
  delete effect_;
  effect_ = nullptr;
}

void FrogChirp::play() {
  ++requested_;
  if (!effect_ || effect_->status() == QSoundEffect::Error) return;
  if (effect_->isPlaying()) effect_->stop();
  effect_->play();
}
