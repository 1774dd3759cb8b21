/*
 * Checks the DES and Blowfish block functions against fixed vectors, and checks how each class
 * builds its key schedule from a key. hex turns hex text into bytes. Blocks are encrypted in
 * place, as eight bytes for DES and as two 32-bit words for Blowfish. Blowfish has a Published
 * variant and a default one, and the two differ in their initial tables and in how key bytes form
 * words.
 */
#include <gtest/gtest.h>

#include "CryptTestHelpers.h"
#include "core/AppError.h"
#include "crypto/clsBlowfish.h"
#include "crypto/clsDES.h"

namespace {

// Key, plain text and cipher text of one 8-byte block, each written in hex.
struct BlockCase {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Works on a copy, since the block function overwrites its eight bytes in place.
QByteArray desEncrypt(clsDES& des, const QByteArray& block) {
  QByteArray b = block;
  des.subEncryptDESBlock(reinterpret_cast<uint8_t*>(b.data()));
  return b;
}

QByteArray desDecrypt(clsDES& des, const QByteArray& block) {
  QByteArray b = block;
  des.subDecryptDESBlock(reinterpret_cast<uint8_t*>(b.data()));
  return b;
}

// Each case uses a new object and checks both directions.
TEST(DesBlock, MatchesTheStandardsKnownAnswers) {
  const BlockCase cases[] = {
      {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
      {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},  // "Now is t"
      {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
      {"0101010101010101", "0000000000000001", "166B40B44ABA4BD6"},
      {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
      {"0000000000000000", "0000000000000000", "8CA64DE9C1B123A7"},
      {"FEDCBA9876543210", "0123456789ABCDEF", "ED39D950FA74BCC4"},
      {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
  };
  for (const BlockCase& c : cases) {
    clsDES des;
    des.setKey(hex(c.key));
    EXPECT_EQ(desEncrypt(des, hex(c.plain)).toHex().toUpper(), QByteArray(c.cipher)) << c.key;
    EXPECT_EQ(desDecrypt(des, hex(c.cipher)), hex(c.plain)) << c.key;
  }
}

// An object given no key encrypts exactly like one given the key of the sixth case above.
TEST(DesBlock, ANewObjectHasTheAllZeroKey) {
  clsDES des;
  EXPECT_EQ(desEncrypt(des, hex("0000000000000000")).toHex().toUpper(), QByteArray("8CA64DE9C1B123A7"));
}

// Only the first eight bytes count. "`cbedgfi" differs from "abcdefgh" only in the low bit of each
// byte, such as 0x60 against 0x61, so it gives the same schedule. "abcdefgj" changes 0x68 to 0x6A,
// a bit that does count. "abc" acts as if padded with five zero bytes.
TEST(DesKey, OnlyTheFirstEightBytesWithoutTheirParityBitsCount) {
  clsDES reference;
  reference.setKey("abcdefgh");
  const QByteArray same[] = {"abcdefghXYZ", QByteArray("`cbedgfi"), QByteArray("abcdefgh")};
  for (const QByteArray& key : same) {
    clsDES des;
    des.setKey(key);
    EXPECT_EQ(des.roundKeys(), reference.roundKeys()) << key.constData();
  }
  clsDES other;
  other.setKey("abcdefgj");
  EXPECT_NE(other.roundKeys(), reference.roundKeys());

  clsDES shortKey, padded;
  shortKey.setKey("abc");
  padded.setKey(QByteArray("abc\0\0\0\0\0", 8));
  EXPECT_EQ(shortKey.roundKeys(), padded.roundKeys());
}

// setKey replaces the whole schedule, so earlier keys leave no trace.
TEST(DesKey, ASchedulesDependsOnTheLastKeyAlone) {
  clsDES fresh, reused;
  fresh.setKey("secretA1");
  reused.setKey("secretA1");
  reused.setKey("other-B2");
  reused.setKey("secretA1");
  EXPECT_EQ(reused.roundKeys(), fresh.roundKeys());
}

TEST(BlowfishBlock, PublishedArrangementMatchesThePublishedVectors) {
  const BlockCase cases[] = {
      {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
      {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
      {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
      {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
      {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
  };
  for (const BlockCase& c : cases) {
    clsBlowfish bf(clsBlowfish::Variant::Published);
    bf.setKey(hex(c.key));
    const QByteArray plain = hex(c.plain);
    // Builds a big-endian word from four bytes, the order the vectors use.
    const auto word = [](const QByteArray& b, int at) {
      return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
             uint32_t(uint8_t(b[at + 3]));
    };
    uint32_t l = word(plain, 0), r = word(plain, 4);
    bf.subEncryptBlowfishBlock(l, r);
    EXPECT_EQ(QString::asprintf("%08X%08X", l, r), QString::fromLatin1(c.cipher)) << c.key;
    bf.subDecryptBlowfishBlock(l, r);
    EXPECT_EQ(l, word(plain, 0));
    EXPECT_EQ(r, word(plain, 4));
  }
}

// Pins selected initial S-box and P-box entries, and the result of encrypting a zero block with no
// key, so any change to the default tables fails here.
TEST(BlowfishBlock, ProgramArrangementOfAnUnkeyedObject) {
  clsBlowfish bf;
  const auto& s = bf.sBox();
  EXPECT_EQ(s[0][0], 0xD1310BA6u);
  EXPECT_EQ(s[1][0], 0x98DFB5ACu);
  EXPECT_EQ(s[2][0], 0x2FFD72DBu);
  EXPECT_EQ(s[3][0], 0xD01ADFB7u);
  EXPECT_EQ(s[0][1], 0xB8E1AFEDu);
  EXPECT_EQ(s[1][1], 0x6A267E96u);
  EXPECT_EQ(s[0][255], 0xB74E6132u);
  EXPECT_EQ(s[3][255], 0x3AC372E6u);
  EXPECT_EQ(bf.pBox()[0], 0x243F6A88u);
  EXPECT_EQ(bf.pBox()[17], 0x8979FB1Bu);

  uint32_t l = 0, r = 0;
  bf.subEncryptBlowfishBlock(l, r);
  EXPECT_EQ(l, 0xF155B7CFu);
  EXPECT_EQ(r, 0xC1E56C7Bu);
  bf.subDecryptBlowfishBlock(l, r);
  EXPECT_EQ(l, 0u);
  EXPECT_EQ(r, 0u);
}

TEST(BlowfishKey, ProgramKeyWordsKeepTheBitsOfEarlierBytes) {
  // Key bytes 01 02 04 08 form the word 01 03 07 0F under the program's rule, so both keys
  // give one schedule; under the published rule they do not.
  clsBlowfish program, programOred;
  program.setKey(hex("01020408"));
  programOred.setKey(hex("0103070F"));
  EXPECT_EQ(program.pBox(), programOred.pBox());
  EXPECT_EQ(program.sBox(), programOred.sBox());

  clsBlowfish published(clsBlowfish::Variant::Published), publishedOred(clsBlowfish::Variant::Published);
  published.setKey(hex("01020408"));
  publishedOred.setKey(hex("0103070F"));
  EXPECT_NE(published.pBox(), publishedOred.pBox());
}

// Bytes after the 72nd are ignored, and each setKey starts again from the initial tables.
TEST(BlowfishKey, ScheduleDependsOnTheFirst72BytesOfTheLastKey) {
  const QByteArray base(72, 'k');
  clsBlowfish a, b;
  a.setKey(base + "tail one");
  b.setKey(base + "another tail");
  EXPECT_EQ(a.pBox(), b.pBox());
  EXPECT_EQ(a.sBox(), b.sBox());

  clsBlowfish fresh, reused;
  fresh.setKey("password-B");
  reused.setKey("password-A");
  reused.setKey("password-B");
  EXPECT_EQ(reused.pBox(), fresh.pBox());
  EXPECT_EQ(reused.sBox(), fresh.sBox());
}

// An empty key throws number 9 and leaves the tables of the earlier key in place.
TEST(BlowfishKey, AnEmptyKeyAfterAnotherFailsAndKeepsTheTables) {
  clsBlowfish bf;
  bf.setKey("password-A");
  const auto p = bf.pBox();
  try {
    bf.setKey(QByteArray());
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number, 9);
  }
  EXPECT_EQ(bf.pBox(), p);
  bf.setKey("password-A");  // recomputed from the initial tables: the same schedule
  EXPECT_EQ(bf.pBox(), p);
}

}  // namespace
