/*
 * Writes a 44-byte WAVE header, then one unsigned byte per sample, synthesised on the spot.
 */
#include "game/FrogSound.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {
constexpr int kRate = 8000;
constexpr int kSamples = 2056;

void putLE32(QByteArray& out, quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}
void putLE16(QByteArray& out, quint16 v) {
  char b[2];
  qToLittleEndian(v, b);
  out.append(b, 2);
}
}  // namespace

QByteArray frogChirpWave() {
  QByteArray wave;
  wave.reserve(44 + kSamples);
  wave.append("RIFF", 4);
  // The RIFF size counts everything after these 8 bytes: the 36 remaining header bytes plus the
  // data.
  putLE32(wave, 36 + kSamples);
  wave.append("WAVEfmt ", 8);
  putLE32(wave, 16);
  putLE16(wave, 1);  // PCM
  putLE16(wave, 1);  // mono
  putLE32(wave, kRate);
  putLE32(wave, kRate);  // bytes a second
  putLE16(wave, 1);      // block align
  putLE16(wave, 8);
  wave.append("data", 4);
  putLE32(wave, kSamples);

  // Two chirps, each rising from 900 to 1900 Hz, with a short pause between them.
  const int chirp = kSamples * 2 / 5;
  // 2056 * 2 / 5 gives chirps of 822 samples and a pause of 412. Samples 0 to 821 and 1234 to 2055
  // sound, and the rest stay silent.
  const int pause = kSamples - 2 * chirp;
  double phase = 0;
  for (int i = 0; i < kSamples; ++i) {
    const int inChirp = i < chirp ? i : i - chirp - pause;
    double sample = 0;
    if (inChirp >= 0 && inChirp < chirp) {
      const double t = static_cast<double>(inChirp) / chirp;
      const double frequency = 900 + 1000 * t;
      phase += 2 * std::numbers::pi * frequency / kRate;
      // The half-sine envelope fades each chirp in and out; the phase runs on across both chirps
      // rather than restarting.
      const double envelope = std::sin(std::numbers::pi * t);
      sample = 0.3 * envelope * std::sin(phase);
    }
    // 8-bit PCM is unsigned with silence at 128, so an amplitude of 0.3 spans about 90 to 166.
    wave.append(static_cast<char>(static_cast<quint8>(std::lround(128 + 127 * sample))));
  }
  return wave;
}
