/*
 * Tests the container that EncryptByte and EncryptFile build, for both clsDES and clsBlowfish,
 * used through clsCryptContainer. As these tests read it, the plain container holds two random
 * words, a four-byte little-endian length L, the data, and zero fill up to a multiple of eight.
 * The whole container is chained in CBC mode from a zero vector. desCbc and blowfishCbcEncrypt
 * rebuild that chaining, so the tests can look inside containers or forge them. The file tests
 * check that a result replaces its destination whole, keeps the source's permissions and matches
 * OpenSSL, and that everything is left as it was after a failure or a stop.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "CryptTestHelpers.h"
#include "core/AppError.h"
#include "crypto/clsBlowfish.h"
#include "crypto/clsDES.h"
#include "support/SmallFileSystem.h"

namespace {

// Exactly eight bytes long, so DES uses the whole key.
const QByteArray kKey = "key-8byt";

// CBC with a zero vector over whole blocks, written out here from the block function.
QByteArray desCbc(const QByteArray& key, QByteArray bytes, bool encrypt) {
  clsDES des;
  des.setKey(key);
  uint8_t previous[8] = {};
  auto* p = reinterpret_cast<uint8_t*>(bytes.data());
  // Bytes after the last whole block are left as they are.
  for (qsizetype at = 0; at + 8 <= bytes.size(); at += 8, p += 8) {
    uint8_t cipher[8];
    if (encrypt) {
      for (int k = 0; k < 8; ++k) p[k] ^= previous[k];
      des.subEncryptDESBlock(p);
      std::copy(p, p + 8, previous);
    } else {
      // The cipher block is saved before the in-place decryption, because it chains into the next
      // block.
      std::copy(p, p + 8, cipher);
      des.subDecryptDESBlock(p);
      for (int k = 0; k < 8; ++k) p[k] ^= previous[k];
      std::copy(cipher, cipher + 8, previous);
    }
  }
  return bytes;
}

uint32_t be32(const QByteArray& b, qsizetype at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint8_t(b[at + 3]);
}

// The same chaining for Blowfish, whose blocks are two big-endian words.
QByteArray blowfishCbcEncrypt(clsBlowfish& bf, QByteArray bytes) {
  // Keys the object itself, so the caller's schedule changes.
  bf.setKey(kKey);
  uint32_t pl = 0, pr = 0;
  for (qsizetype at = 0; at + 8 <= bytes.size(); at += 8) {
    uint32_t l = be32(bytes, at) ^ pl, r = be32(bytes, at + 4) ^ pr;
    bf.subEncryptBlowfishBlock(l, r);
    pl = l;
    pr = r;
    // Writes both words back big-endian, the order in which be32 read them.
    for (int k = 0; k < 4; ++k) {
      bytes[at + k] = char(l >> (24 - 8 * k));
      bytes[at + 4 + k] = char(r >> (24 - 8 * k));
    }
  }
  return bytes;
}

// Reads the little-endian length field.
uint32_t le32(const QByteArray& b, int at) {
  return uint8_t(b[at]) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// N is the container size: L plus 12, rounded up to a multiple of eight. So 5 bytes give 17, then
// 24, and the container holds the length 05000000, the data and seven zero bytes. Empty data gives
// 16.
TEST(Container, SizesAndHeadOfTheEncryptedData) {
  struct Case {
    QByteArray data;
    int size;
    QByteArray afterRandom;  // offsets 8 .. N-1 of the plain container
  };
  const Case cases[] = {
      {hex("42"), 16, hex("0100000042000000")},
      {hex("01020304"), 16, hex("0400000001020304")},
      {hex("0102030405"), 24, hex("05000000010203040500000000000000")},
      {QByteArray(), 16, hex("0000000000000000")},
  };
  for (const Case& c : cases) {
    clsDES des;
    QByteArray bytes = c.data;
    des.EncryptByte(bytes, kKey);
    ASSERT_EQ(bytes.size(), c.size) << c.data.toHex().constData();
    const QByteArray plain = desCbc(kKey, bytes, false);
    EXPECT_EQ(plain.mid(8), c.afterRandom);
    // Both leading random words must be at most 2^31 - 1.
    EXPECT_LE(le32(plain, 0), 2147483647u);
    EXPECT_LE(le32(plain, 4), 2147483647u);

    des.DecryptByte(bytes, kKey);
    EXPECT_EQ(bytes, c.data);
  }
}

// Sizes around 16384 check larger data. For example, 16383 bytes give 16395, which rounds up to
// 16400.
TEST(Container, ALargeContainerHoldsTheDataUnchanged) {
  for (int size : {16383, 16384, 16385, 40003}) {
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) data[i] = char(i * 7 + i / 251);
    QByteArray bytes = data;
    clsDES des;
    des.EncryptByte(bytes, kKey);
    ASSERT_EQ(bytes.size(), (size + 12 + 7) / 8 * 8);
    const QByteArray plain = desCbc(kKey, bytes, false);
    EXPECT_EQ(le32(plain, 8), uint32_t(size));
    EXPECT_EQ(plain.mid(12, size), data) << size;
    EXPECT_EQ(plain.mid(12 + size), QByteArray(plain.size() - 12 - size, '\0')) << size;
  }
}

// The random head makes the two results of the same data differ.
TEST(Container, TwoEncryptionsDifferButDecryptAlike) {
  const QByteArray data = "the same picture bytes";
  clsBlowfish bf;
  QByteArray first = data, second = data;
  bf.EncryptByte(first, "password");
  bf.EncryptByte(second, "password");
  EXPECT_NE(first, second);
  bf.DecryptByte(first, "password");
  bf.DecryptByte(second);  // the schedule stays in place
  EXPECT_EQ(first, data);
  EXPECT_EQ(second, data);
}

struct RuleCase {
  const char* plain;  // the plain container after the random values
  bool accepted;
};

// Each case gives the plain container after a fixed head. It is chained with the known key for
// both ciphers, and both must pass or fail alike. Passing cases put N - L at 12, 15 and 16. N - L
// of 11 or 20 fails, and so do a nonzero fill and lengths of 2^31 and more.
TEST(Container, OnlyAPlausibleLengthWithZeroFillIsAccepted) {
  const RuleCase cases[] = {
      {"04000000AABBCCDD", true},  // N - L = 12
      {"00000000"
       "00000000",
       true},                       // L = 0, N - L = 16
      {"01000000AA000000", true},   // N - L = 15
      {"05000000AABBCCDD", false},  // N - L = 11
      {"01000000AA000001", false},  // fill not zero
      {"0000008000000000", false},  // L = 2^31
      {"FFFFFFFF00000000", false},  // L = 2^32 - 1
      {"0400000011223344"
       "0000000000000000",
       false},  // N - L = 20
  };
  for (const RuleCase& c : cases) {
    const QByteArray plain = hex("1122334455667788") + hex(c.plain);
    for (int which = 0; which < 2; ++which) {
      std::unique_ptr<clsCryptContainer> cipher;
      QByteArray bytes;
      QString text;
      if (which == 0) {
        cipher = std::make_unique<clsDES>();
        bytes = desCbc(kKey, plain, true);
        text = "Incorrect size descriptor in DES decryption";
      } else {
        auto bf = std::make_unique<clsBlowfish>();
        // The helper keys the Blowfish object before it is moved, and DecryptByte keys it again
        // with the same key.
        bytes = blowfishCbcEncrypt(*bf, plain);
        cipher = std::move(bf);
        text = "Incorrect size descriptor in Blowfish decryption";
      }
      try {
        cipher->DecryptByte(bytes, kKey);
        EXPECT_TRUE(c.accepted) << c.plain << " cipher " << which;
      } catch (const AppError& e) {
        EXPECT_FALSE(c.accepted) << c.plain << " cipher " << which;
        EXPECT_EQ(e.number, -2147221504);
        EXPECT_EQ(e.description, text);
      }
    }
  }
}

// Sizes under 16 or not a multiple of eight are refused. DES refuses with its size message and
// leaves the bytes untouched, and Blowfish refuses with number 9.
TEST(Container, BytesThatCannotBeAContainerAreRefused) {
  for (int size : {0, 8, 15, 17}) {
    clsDES des;
    QByteArray bytes(size, 'x');
    try {
      des.DecryptByte(bytes, kKey);
      ADD_FAILURE() << size;
    } catch (const AppError& e) {
      EXPECT_EQ(e.description, "Incorrect size descriptor in DES decryption") << size;
    }
    EXPECT_EQ(bytes, QByteArray(size, 'x')) << "decrypted before refusing";
  }
  for (int size : {0, 8, 15, 17}) {
    clsBlowfish bf;
    QByteArray bytes(size, 'x');
    try {
      bf.DecryptByte(bytes, kKey);
      ADD_FAILURE() << size;
    } catch (const AppError& e) {
      EXPECT_EQ(e.number, 9) << size;
    }
  }
}

// All fifty wrong-key decryptions must be refused, each with the same number the size-descriptor
// refusal carries.
TEST(Container, AWrongKeyIsRefused) {
  for (int which = 0; which < 2; ++which) {
    std::unique_ptr<clsCryptContainer> cipher;
    if (which == 0)
      cipher = std::make_unique<clsDES>();
    else
      cipher = std::make_unique<clsBlowfish>();
    int refused = 0;
    for (int trial = 0; trial < 50; ++trial) {
      QByteArray bytes = QByteArray::number(trial);
      cipher->EncryptByte(bytes, "right-key");
      try {
        cipher->DecryptByte(bytes, "wrong-key");
      } catch (const AppError& e) {
        EXPECT_EQ(e.number, -2147221504);
        ++refused;
      }
    }
    EXPECT_EQ(refused, 50) << which;
  }
}

// A one-block container reports 0, 50 and 100. For 100000 bytes, encrypted with the earlier key,
// every percent from 0 to 100 is reported once, giving 101 rising events.
TEST(Container, ProgressOfASmallAndALargeContainer) {
  clsDES des;
  std::vector<int> events;
  des.Progress = [&](int percent) { events.push_back(percent); };
  QByteArray bytes = hex("42");
  des.EncryptByte(bytes, kKey);
  EXPECT_EQ(events, (std::vector<int>{0, 50, 100}));
  events.clear();
  des.DecryptByte(bytes, kKey);
  EXPECT_EQ(events, (std::vector<int>{0, 50, 100}));

  events.clear();
  QByteArray large(100000, 'p');
  des.EncryptByte(large);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), 0);
  EXPECT_EQ(events.back(), 100);
  EXPECT_EQ(events.size(), 101u);
  for (size_t i = 1; i < events.size(); ++i) EXPECT_GT(events[i], events[i - 1]);
}

// The ten characters become ten bytes, one each, and 22 bytes round up to a result of 24
// characters.
TEST(Container, TextsGoThroughTheWesternCodePage) {
  clsBlowfish bf;
  const QString text = QStringLiteral("Caf\u00e9 \u20ac 100");
  const QString encrypted = bf.EncryptString(text, "password");
  EXPECT_EQ(encrypted.size(), 24);
  EXPECT_EQ(bf.DecryptString(encrypted, "password"), text);
}

// Hidden files are listed too, so a stray temporary file would show up.
class ContainerFiles : public ::testing::Test {
 protected:
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
  QTemporaryDir dir;
};

// The older 9000-byte file is replaced whole: 5006 bytes plus 12 is 5018, which rounds up to 5024.
TEST_F(ContainerFiles, EncryptAndDecryptAFile) {
  const QByteArray picture = "GIF89a" + QByteArray(5000, '\x7f');
  writeFile(path("photo.gif"), picture);
  writeFile(path("photo.gif1"), QByteArray(9000, 'o'));  // an older, longer result
  clsDES des;
  des.EncryptFile(path("photo.gif"), path("photo.gif1"), kKey);
  EXPECT_EQ(readFile(path("photo.gif1")).size(), 5024);
  des.DecryptFile(path("photo.gif1"), path("back.gif"), kKey);
  EXPECT_EQ(readFile(path("back.gif")), picture);
  EXPECT_EQ(entries(), (QStringList{"back.gif", "photo.gif", "photo.gif1"}));
}

// Six bytes give 24, and the same path is both read and written.
TEST_F(ContainerFiles, SourceAndDestinationMayBeOneFile) {
  writeFile(path("a.bmp"), "BMxxxx");
  clsBlowfish bf;
  bf.EncryptFile(path("a.bmp"), path("a.bmp"), "password");
  EXPECT_EQ(readFile(path("a.bmp")).size(), 24);
  bf.DecryptFile(path("a.bmp"), path("a.bmp"), "password");
  EXPECT_EQ(readFile(path("a.bmp")), "BMxxxx");
}

// Two different modes are used, so a fixed default mode cannot pass. The files are removed after
// each mode.
TEST_F(ContainerFiles, TheResultTakesTheSourcesPermissions) {
  for (const QFile::Permissions mode : {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup,
                                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther}) {
    writeFile(path("photo.jpg"), "JPEG bytes");
    ASSERT_TRUE(QFile::setPermissions(path("photo.jpg"), mode));
    clsDES des;
    des.EncryptFile(path("photo.jpg"), path("photo.jpg1"), kKey);
    EXPECT_EQ(QFile::permissions(path("photo.jpg1")), QFile::permissions(path("photo.jpg")));
    des.DecryptFile(path("photo.jpg1"), path("back.jpg"), kKey);
    EXPECT_EQ(QFile::permissions(path("back.jpg")), QFile::permissions(path("photo.jpg")));
    for (const char* name : {"photo.jpg", "photo.jpg1", "back.jpg"}) QFile::remove(path(name));
  }
}

// A missing source, an empty source (number 9) and a plain picture given for decryption each fail
// before the target changes, and no stray file is left behind.
TEST_F(ContainerFiles, FailuresLeaveTheDestinationAlone) {
  clsDES des;
  writeFile(path("target.jpg"), "old contents");
  try {
    des.EncryptFile(path("missing.jpg"), path("target.jpg"), kKey);
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number, -2147221504);
    EXPECT_EQ(e.description, "Error in Skipjack EncryptFile procedure (Source file does not exist).");
  }
  writeFile(path("empty.jpg"), QByteArray());
  try {
    des.EncryptFile(path("empty.jpg"), path("target.jpg"), kKey);
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number, 9);
  }
  writeFile(path("plain.jpg"), QByteArray(64, '\xff'));  // a plain picture, not a container
  try {
    des.DecryptFile(path("plain.jpg"), path("target.jpg"), kKey);
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number, -2147221504);
  }
  EXPECT_EQ(readFile(path("target.jpg")), "old contents");
  EXPECT_EQ(entries(), (QStringList{"empty.jpg", "plain.jpg", "target.jpg"}));
}

// The container is DES-CBC with a zero vector and no padding, so openssl with -nopad returns it
// whole. 3001 bytes plus 12 is 3013, which rounds up to 3016 and leaves three zero bytes of fill.
TEST_F(ContainerFiles, ADesFileDecryptsWithOpenSsl) {
  const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
  if (openssl.isEmpty()) GTEST_SKIP() << "openssl is not installed";
  QByteArray picture;
  for (int i = 0; i < 3001; ++i) picture += char(i * 7);
  writeFile(path("photo.jpg"), picture);
  clsDES des;
  des.EncryptFile(path("photo.jpg"), path("photo.jpg1"), "Secret12");
  QProcess process;
  process.start(openssl, {"enc", "-d", "-des-cbc", "-K", QByteArray("Secret12").toHex(), "-iv", "0000000000000000",
                          "-nopad", "-provider", "legacy", "-provider", "default", "-in", path("photo.jpg1")});
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
  const QByteArray container = process.readAllStandardOutput();
  ASSERT_EQ(container.size(), 3016);
  EXPECT_EQ(le32(container, 8), 3001u);
  EXPECT_EQ(container.mid(12, 3001), picture);
  EXPECT_EQ(container.mid(3013), QByteArray(3, '\0'));
}

// On a full disk an older encrypted file stays whole and the failure is "Disk full".
TEST_F(ContainerFiles, AFullDiskKeepsTheOlderResult) {
  // The first run makes the older result. After fill(), the second run must fail with number 61
  // and leave no temporary file.
  SmallFileSystem disk;
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small file system here";
  const QString picture = disk.filePath("photo.gif");
  const QString result = disk.filePath("photo.gif1");
  writeFile(picture, "GIF89a" + QByteArray(20000, '\x7f'));
  clsDES des;
  des.EncryptFile(picture, result, kKey);
  const QByteArray older = readFile(result);
  disk.fill();
  try {
    des.EncryptFile(picture, result, kKey);
    ADD_FAILURE() << "the encryption reported success";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number, 61);
  }
  EXPECT_EQ(readFile(result), older);
  EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"filler", "photo.gif", "photo.gif1"}));
}

// A run stopped between its pieces, wherever it stands (reading the source, chaining the
// blocks, about to write), leaves the destination as it was and the source untouched.
TEST_F(ContainerFiles, AStoppedRunWritesNothing) {
  // One megabyte of data, so every run polls many times.
  const QByteArray picture = "GIF89a" + QByteArray(1 << 20, '\x3c');
  writeFile(path("photo.gif"), picture);
  clsBlowfish bf;
  bf.EncryptFile(path("photo.gif"), path("photo.gif0"), kKey);
  const QByteArray encrypted = readFile(path("photo.gif0"));
  writeFile(path("older.gif"), "an older result");
  const QStringList before = entries();
  struct Case {
    const char* what;
    bool decrypt;
    const char* source;
    const char* destination;
  };
  const Case cases[] = {
      {"encryption over an older result", false, "photo.gif", "older.gif"},
      {"encryption in place", false, "photo.gif", "photo.gif"},
      {"decryption into a new file", true, "photo.gif0", "back.gif"},
      {"decryption in place", true, "photo.gif0", "photo.gif0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = [&](const QString& destination) {
      if (c.decrypt)
        bf.DecryptFile(path(c.source), destination, kKey);
      else
        bf.EncryptFile(path(c.source), destination, kKey);
    };
    // A run that never stops counts the polls, writing into a scratch file.
    int polls = 0;
    bf.StopRequested = [&] {
      ++polls;
      return false;
    };
    run(path("counted.tmp"));
    QFile::remove(path("counted.tmp"));
    // A large file is never one piece: the stop is heard within it.
    EXPECT_GT(polls, 30);
    // Stops at the first, middle and last poll. asked must equal stopAt, so no poll follows the
    // stop, and every file keeps its bytes.
    for (const int stopAt : {1, polls / 2, polls}) {
      SCOPED_TRACE(stopAt);
      int asked = 0;
      bf.StopRequested = [&] { return ++asked == stopAt; };
      EXPECT_THROW(run(path(c.destination)), CryptRunStopped);
      EXPECT_EQ(asked, stopAt);
      EXPECT_EQ(entries(), before);
      EXPECT_TRUE(readFile(path("photo.gif")) == picture);
      EXPECT_TRUE(readFile(path("photo.gif0")) == encrypted);
      EXPECT_EQ(readFile(path("older.gif")), "an older result");
    }
  }
  // Unstopped, the same cipher goes on working as before.
  bf.StopRequested = nullptr;
  bf.DecryptFile(path("photo.gif0"), path("back.gif"), kKey);
  EXPECT_TRUE(readFile(path("back.gif")) == picture);
}

}  // namespace
