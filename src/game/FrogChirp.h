#pragma once

#include <QObject>
#include <QTemporaryFile>
#include <memory>

class QSoundEffect;

// The frog's chirp on the desktop's default sound output. Made when the puzzle opens, so
// the sound machinery costs nothing at the program's start. Without a sound output, or
// when the output cannot be opened, the chirp is silent and nothing is said.
class FrogChirp : public QObject {
 public:
  explicit FrogChirp(QObject* parent);
  ~FrogChirp() override;

  // Starts the chirp and returns at once; a chirp still playing starts again.
  void play();
  // Whether a sound output was found and the chirp is loaded for it.
  bool audible() const { return effect_ != nullptr; }
  // The chirps asked for so far, heard or not.
  int requested() const { return requested_; }

 private:
  std::unique_ptr<QTemporaryFile> wave_;
  QSoundEffect* effect_ = nullptr;
  int requested_ = 0;
};
