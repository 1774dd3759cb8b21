#pragma once

#include <QByteArray>

// The frog's chirp as a RIFF WAVE file in memory: PCM, one channel, 8000 samples a second,
// 8 bits a sample, 2056 samples (about a quarter of a second), two quiet chirps of rising
// pitch. Made in code so the program ships no sound file.
QByteArray frogChirpWave();
