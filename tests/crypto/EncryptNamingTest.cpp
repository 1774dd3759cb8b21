/*
 * Checks the naming rules of encryption without any dialog: target names for both algorithms, the
 * decrypted name, the algorithm read from a name's last digit, which names count as encrypted
 * pictures, the byte-count text and the header type expected of a target.
 */
#include <gtest/gtest.h>

#include "crypto/EncryptNaming.h"

namespace {

TEST(EncryptNaming, TargetsOfEncryption) {
  struct Case {
    const char* name;
    CryptAlgorithm algorithm;
    const char* target;
  };
  // DES adds 1 and Blowfish adds 0. A .jpeg extension in any case becomes .jpg, other extensions
  // keep their case, and only the text after the last dot is the extension, as my.holiday.bmp
  // shows.
  const Case cases[] = {
      {"photo.JPEG", CryptAlgorithm::DES, "/pics/photo.jpg1"},
      {"photo.JPEG", CryptAlgorithm::Blowfish, "/pics/photo.jpg0"},
      {"photo.jpeg", CryptAlgorithm::DES, "/pics/photo.jpg1"},
      {"Photo.Gif", CryptAlgorithm::Blowfish, "/pics/Photo.Gif0"},
      {"icon.cur", CryptAlgorithm::DES, "/pics/icon.cur1"},
      {"my.holiday.bmp", CryptAlgorithm::DES, "/pics/my.holiday.bmp1"},
  };
  for (const Case& c : cases) EXPECT_EQ(fctEncryptTargetFile("/pics", c.name, c.algorithm), c.target) << c.name;
  EXPECT_EQ(fctReplaceAlgorithmDigit("/pics/photo.jpg1", CryptAlgorithm::Blowfish), "/pics/photo.jpg0");
  // Replacing the digit of an empty path gives an empty path.
  EXPECT_EQ(fctReplaceAlgorithmDigit("", CryptAlgorithm::Blowfish), "");
}

TEST(EncryptNaming, DecryptionTargetsAndTheirAlgorithm) {
  EXPECT_EQ(fctDecryptTargetFile("/pics/photo.jpg1"), "/pics/photo.jpg");
  EXPECT_EQ(fctAlgorithmOfEncryptedFile("photo.jpg1"), CryptAlgorithm::DES);
  EXPECT_EQ(fctAlgorithmOfEncryptedFile("Photo.GIF0"), CryptAlgorithm::Blowfish);
  for (const char* name : {"photo.jpg1", "PHOTO.BMP0", "a.Cur1", "b.wmf0"})
    EXPECT_TRUE(fctIsEncryptedPictureFile(name)) << name;
  // Refused are a .jpeg extension with a digit, png, a digit other than 0 or 1, and a name with no
  // dot.
  for (const char* name : {"photo.jpg", "photo.jpeg1", "photo.png1", "photo.jpg2", "jpg1"})
    EXPECT_FALSE(fctIsEncryptedPictureFile(name)) << name;
}

TEST(EncryptNaming, ByteCountsReadWithAnApostrophe) {
  // Counts under 1000 are padded to three digits after "0'", and only the last three digits are
  // split off, so 1234567 reads "1234'567".
  EXPECT_EQ(fctFormatByteCount(0), "0'000 Bytes");
  EXPECT_EQ(fctFormatByteCount(512), "0'512 Bytes");
  EXPECT_EQ(fctFormatByteCount(999), "0'999 Bytes");
  EXPECT_EQ(fctFormatByteCount(1000), "1'000 Bytes");
  EXPECT_EQ(fctFormatByteCount(52341), "52'341 Bytes");
  EXPECT_EQ(fctFormatByteCount(1234567), "1234'567 Bytes");
}

TEST(EncryptNaming, HeaderTypesOfTargets) {
  EXPECT_EQ(fctExpectedHeaderType("a.BMP"), "bmp");
  EXPECT_EQ(fctExpectedHeaderType("a.gif"), "gif");
  EXPECT_EQ(fctExpectedHeaderType("a.jpg"), "jpg");
  // wmf gives an empty type.
  EXPECT_EQ(fctExpectedHeaderType("a.wmf"), "");
}

}  // namespace
