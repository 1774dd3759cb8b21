#pragma once

#include <array>

#include "crypto/CryptContainer.h"

// Blowfish in the program's own arrangement, which every ".xxx0" file depends on: the
// initial S-box words of pi are dealt to the four boxes in turn (box j, entry k gets word
// 4k + j), and each byte of a key word keeps the bits of the bytes before it. The published
// arrangement is selectable so that the published test vectors check the rounds.
class clsBlowfish final : public clsCryptContainer {
 public:
  enum class Variant { Program, Published };

  explicit clsBlowfish(Variant variant = Variant::Program);
  ~clsBlowfish() override;
  clsBlowfish(const clsBlowfish&) = delete;
  clsBlowfish& operator=(const clsBlowfish&) = delete;

  // An empty key after a non-empty one fails with error 9 and keeps the tables, but is
  // remembered, so setting the earlier key again recomputes the same schedule.
  void setKey(const QByteArray& New_Value) override;

  // One block as two big-endian halves, in place.
  void subEncryptBlowfishBlock(uint32_t& xL, uint32_t& xR) const;
  void subDecryptBlowfishBlock(uint32_t& xL, uint32_t& xR) const;

  // The tables as they stand (tests compare schedules).
  const std::array<uint32_t, 18>& pBox() const { return P_; }
  const std::array<std::array<uint32_t, 256>, 4>& sBox() const { return S_; }

 protected:
  void encryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) override;
  void decryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) override;
  QString sizeErrorText() const override;
  void checkCipherLength(qsizetype) const override {}

 private:
  void loadInitialTables();

  Variant variant_;
  std::array<uint32_t, 18> P_;
  std::array<std::array<uint32_t, 256>, 4> S_;
  QByteArray strKeyValue;
};
