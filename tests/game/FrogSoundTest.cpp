#include <gtest/gtest.h>

#include <QtEndian>

#include "game/FrogSound.h"

// Checks that frogChirpWave builds a whole WAV file in memory: a 44-byte header whose size fields
// match 2056 bytes of 8-bit mono PCM at 8000 Hz.
TEST(FrogSound, TheChirpIsAnEightBitMonoWaveOfAQuarterSecond) {
  const QByteArray wave = frogChirpWave();
  ASSERT_EQ(wave.size(), 44 + 2056);
  EXPECT_EQ(wave.left(4), "RIFF");
  EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
  const auto* p = reinterpret_cast<const uchar*>(wave.constData());
  EXPECT_EQ(qFromLittleEndian<quint32>(p + 4), 36u + 2056u);
  EXPECT_EQ(qFromLittleEndian<quint16>(p + 20), 1) << "PCM";
  EXPECT_EQ(qFromLittleEndian<quint16>(p + 22), 1) << "one channel";
  EXPECT_EQ(qFromLittleEndian<quint32>(p + 24), 8000u);
  EXPECT_EQ(qFromLittleEndian<quint16>(p + 34), 8);
  EXPECT_EQ(wave.mid(36, 4), "data");
  EXPECT_EQ(qFromLittleEndian<quint32>(p + 40), 2056u);
  // Quiet: never near full scale, and not silent either.
  int loudest = 0;
  // 8-bit PCM is unsigned with silence at 128, so the distance from 128 is the amplitude.
  for (int i = 44; i < wave.size(); ++i) loudest = std::max(loudest, std::abs(int(p[i]) - 128));
  EXPECT_GT(loudest, 10);
  EXPECT_LT(loudest, 64);
}
