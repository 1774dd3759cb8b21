#pragma once

#include <array>

#include "crypto/CryptContainer.h"

// DES as FIPS 46 defines it, through combined S-box/permutation tables. A key text gives
// the 8 key bytes: its first 8 bytes, filled up with zero bytes; the low bit of each byte
// is the standard's parity bit and has no effect. A new object has the all-zero key.
class clsDES final : public clsCryptContainer {
 public:
  clsDES();
  ~clsDES() override;
  clsDES(const clsDES&) = delete;
  clsDES& operator=(const clsDES&) = delete;

  void setKey(const QByteArray& New_Value) override;

  // One 8-byte block in place.
  void subEncryptDESBlock(uint8_t block[8]) const;
  void subDecryptDESBlock(uint8_t block[8]) const;

  // The 16 round keys as used by the rounds (tests compare schedules).
  const std::array<uint32_t, 32>& roundKeys() const { return keys_; }

 protected:
  void encryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) override;
  void decryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) override;
  QString sizeErrorText() const override;
  void checkCipherLength(qsizetype length) const override;

 private:
  void computeSchedule(const uint8_t key[8]);

  // Round r uses keys_[2r] (S-boxes 1, 3, 5, 7) and keys_[2r + 1] (2, 4, 6, 8).
  std::array<uint32_t, 32> keys_{};
  QByteArray keyText_;
};
