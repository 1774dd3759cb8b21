/*
 * Checks the password transform as RC4: the Rc4 class against known key streams, and
 * fctCryptPassword against a separately written RC4 keyed from the MD5 of the settings' hash text.
 * The conversions between Windows-1252 bytes and text are checked as well. The fixture restores
 * the default settings around each test, since one of them changes the hash text.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <utility>

#include "CryptTestHelpers.h"
#include "core/AnsiText.h"
#include "core/Settings.h"
#include "crypto/PasswordTransform.h"

namespace {

// RC4 written out once more, apart from the program's.
QByteArray referenceRc4(const QByteArray& key, QByteArray data) {
  // s starts as the identity and is shuffled with the key bytes repeated over 256 positions; then
  // each data byte is XORed with the next key-stream byte, so applying it twice restores the data.
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) % 256;
    std::swap(s[i], s[j]);
  }
  for (int n = 0, i = 0, j = 0; n < data.size(); ++n) {
    i = (i + 1) % 256;
    j = (j + s[i]) % 256;
    std::swap(s[i], s[j]);
    data[n] = static_cast<char>(data[n] ^ s[(s[i] + s[j]) % 256]);
  }
  return data;
}

class PasswordTransform : public ::testing::Test {
 protected:
  void SetUp() override { Settings = DefaultSettings; }
  void TearDown() override { Settings = DefaultSettings; }
};

TEST_F(PasswordTransform, Rc4MatchesPublishedKeyStreams) {
  // Each key and plaintext pair's result is compared as upper-case hex.
  const std::pair<const char*, const char*> cases[][1] = {
      {{"Key", "Plaintext"}}, {{"Wiki", "pedia"}}, {{"Secret", "Attack at dawn"}}};
  const char* expected[] = {"BBF316E8D940AF0AD3", "1021BF0420", "45A01F645FC35B383552544B9BF5"};
  for (int i = 0; i < 3; ++i) {
    QByteArray data = cases[i][0].second;
    Rc4 rc4(cases[i][0].first);
    rc4.apply(data.data(), data.size());
    EXPECT_EQ(data.toHex().toUpper(), QByteArray(expected[i]));
  }
}

TEST_F(PasswordTransform, IsRc4WithTheFortyBitKeyOfTheHashText) {
  const QByteArray digest = QCryptographicHash::hash("glimPa_crypt_f-050315", QCryptographicHash::Md5);
  // The key is the digest's first 5 bytes (40 bits) followed by 11 zero bytes. The reference
  // cycles over all 16 bytes, so the zeros take part in the key schedule, and a bare 5-byte key
  // would give another stream.
  const QByteArray key = digest.left(5) + QByteArray(11, '\0');
  const QByteArray password = "my password{qlvtrp}^\xA4\xB5\xB1\xF7\\";
  EXPECT_EQ(fctCryptPassword(password, true), referenceRc4(key, password));
}

TEST_F(PasswordTransform, DeterministicLengthPreservingAndItsOwnInverse) {
  // The inputs include an embedded NUL, all-NUL bytes and a single byte, so the transform must go
  // by size and not by a terminator.
  const QByteArray inputs[] = {"abcde", QByteArray("with\0nul", 8), QByteArray(20, '\0'), "x"};
  for (const QByteArray& input : inputs) {
    const QByteArray once = fctCryptPassword(input, true);
    EXPECT_EQ(once.size(), input.size());
    EXPECT_EQ(fctCryptPassword(input, true), once);
    EXPECT_EQ(fctCryptPassword(once, true), input);
    // Passing false as the flag still inverts the transform.
    EXPECT_EQ(fctCryptPassword(once, false), input);
  }
  // A common beginning gives a common beginning.
  EXPECT_EQ(fctCryptPassword("secret-one", true).left(7), fctCryptPassword("secret-two", true).left(7));
}

TEST_F(PasswordTransform, FollowsTheHashTextOfTheSettings) {
  const QByteArray before = fctCryptPassword("password", true);
  Settings.CryptHashText = QStringLiteral("another text");
  EXPECT_NE(fctCryptPassword("password", true), before);
}

TEST_F(PasswordTransform, DefaultSaltIsTheFourteenWesternBytes) {
  // subSetDefaultSettings fills DefaultSettings, whose salt must give these bytes when turned into
  // Windows-1252.
  subSetDefaultSettings();
  EXPECT_EQ(fctTextToAnsi(DefaultSettings.CryptSalt).toHex().toUpper(), QByteArray("7B716C767472707D5EA4B5B1F75C"));
  EXPECT_EQ(DefaultSettings.CryptHashText, "glimPa_crypt_f-050315");
}

TEST(AnsiText, BytesToTextAndBackAreExact) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += char(b);
  // All 256 bytes go to text and back unchanged, and none of their characters is reported as
  // lacking a byte.
  EXPECT_EQ(fctTextToAnsi(fctAnsiToText(all)), all);
  EXPECT_EQ(fctFirstNonAnsiCharacter(fctAnsiToText(all)), QString());
}

TEST(AnsiText, ACharacterWithoutItsByteIsFound) {
  struct Case {
    QString text;
    QString found;
  } cases[] = {
      {QStringLiteral("Caf\u00e9 \u20ac \u0152uvre"), QString()},
      {QStringLiteral("\u20ac\u00e9\u4e2d"), QStringLiteral("\u4e2d")},
      {QStringLiteral("ab\u043f\u0430\u0440\u043e\u043b\u044c"), QStringLiteral("\u043f")},
      {QStringLiteral("\u03ba\u03c9\u03b4"), QStringLiteral("\u03ba")},
      {QStringLiteral("x\u05e1"), QStringLiteral("\u05e1")},
      {QStringLiteral("x\u0643"), QStringLiteral("\u0643")},
      {QStringLiteral("ok\U0001F511"), QStringLiteral("\U0001F511")},  // both halves of the pair
  };
  // Each case expects the first character without a Windows-1252 byte, or empty when all have one;
  // a character beyond 16 bits comes back as its pair of UTF-16 halves.
  for (const Case& c : cases) EXPECT_EQ(fctFirstNonAnsiCharacter(c.text), c.found) << c.text.toStdString();
}

}  // namespace
