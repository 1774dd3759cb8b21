/*
 * Blowfish in CBC for the container. The constructor loads unkeyed tables from kBlowfishPi. setKey
 * first XORs the key bytes into P, then replaces all of P and S by repeatedly encrypting a running
 * block. Blocks are read and written as big-endian word pairs. The variant chooses how the S-boxes
 * are read from the word list and how key bytes are folded into words.
 */
#include "crypto/clsBlowfish.h"

#include <QtEndian>

#include "core/AnsiText.h"
#include "core/AppError.h"
#include "crypto/BlowfishTables.h"

namespace {
uint32_t getBe32(const uint8_t* p) { return qFromBigEndian<uint32_t>(p); }
void putBe32(uint8_t* p, uint32_t v) { qToBigEndian(v, p); }

// The rounds on local copies of the table addresses: the data buffer the callers write
// may alias anything, and the tables must not be reloaded through the object each time.
struct Rounds {
  Rounds(const uint32_t* p, const uint32_t* s) : P(p), S0(s), S1(s + 256), S2(s + 512), S3(s + 768) {}
  const uint32_t* __restrict P;
  const uint32_t* __restrict S0;
  const uint32_t* __restrict S1;
  const uint32_t* __restrict S2;
  const uint32_t* __restrict S3;

  // The S0 and S1 entries are added, the S2 entry is XORed in, and the S3 entry is added, all
  // modulo 2^32; S0 is indexed by the top byte of x.
  uint32_t F(uint32_t x) const { return ((S0[x >> 24] + S1[(x >> 16) & 0xFF]) ^ S2[(x >> 8) & 0xFF]) + S3[x & 0xFF]; }
  inline void encrypt(uint32_t& xL, uint32_t& xR) const {
    uint32_t l = xL, r = xR;
#pragma GCC unroll 8
    // Each pass runs two rounds, using P[0] to P[15] over eight passes. The final halves are
    // swapped and whitened with P[16] and P[17].
    for (int i = 0; i < 16; i += 2) {
      l ^= P[i];
      r ^= F(l) ^ P[i + 1];
      l ^= F(r);
    }
    xL = r ^ P[17];
    xR = l ^ P[16];
  }
  inline void decrypt(uint32_t& xL, uint32_t& xR) const {
    // Decryption removes the P[16]/P[17] whitening first, then uses P[15] down to P[0].
    uint32_t l = xR ^ P[16], r = xL ^ P[17];
#pragma GCC unroll 8
    for (int i = 14; i >= 0; i -= 2) {
      l ^= F(r);
      r ^= P[i + 1] ^ F(l);
      l ^= P[i];
    }
    xL = l;
    xR = r;
  }
};
}  // namespace

clsBlowfish::clsBlowfish(Variant variant) : variant_(variant) { loadInitialTables(); }

clsBlowfish::~clsBlowfish() {
  subWipeBytes(P_.data(), sizeof P_);
  subWipeBytes(S_.data(), sizeof S_);
  subWipeBytes(strKeyValue);
}

void clsBlowfish::loadInitialTables() {
  for (int i = 0; i < 18; ++i) P_[i] = kBlowfishPi[i];
  const uint32_t* words = kBlowfishPi.data() + 18;
  for (int j = 0; j < 4; ++j)
    for (int k = 0; k < 256; ++k) S_[j][k] = variant_ == Variant::Program ? words[4 * k + j] : words[256 * j + k];
}

QString clsBlowfish::sizeErrorText() const {
  return QStringLiteral("Incorrect size descriptor in Blowfish decryption");
}

void clsBlowfish::setKey(const QByteArray& New_Value) {
  // An equal key keeps the current schedule. This comparison happens before the empty-key check.
  if (New_Value == strKeyValue) return;
  subWipeBytes(strKeyValue);
  strKeyValue = New_Value;
  // detach gives strKeyValue its own buffer, so wiping it later leaves the caller's bytes alone.
  strKeyValue.detach();
  const qsizetype n = New_Value.size();
  if (n == 0) throw AppError(9, QStringLiteral("Subscript out of range"));
  // The schedule must start from the unkeyed tables, not from those of the previous key.
  loadInitialTables();
  const auto* key = reinterpret_cast<const uint8_t*>(New_Value.constData());
  qsizetype j = 0;
  for (int i = 0; i < 18; ++i) {
    uint32_t w = 0;
    for (int b = 0; b < 4; ++b) {
      // The program's rule lets each byte keep the bits of the bytes before it.
      w = variant_ == Variant::Program ? (w << 8) | (w & 0xFF) | key[j] : (w << 8) | key[j];
      // The key index wraps at the key's end. For the key 01 02, the first word is 0x01020102 in
      // the standard variant and 0x01030303 in the Program variant (0x01, 0x103, 0x10303,
      // 0x1030303).
      if (++j == n) j = 0;
    }
    P_[i] ^= w;
  }
  // One running block, starting at zero, is carried through all 521 encryptions: 9 for P and 512
  // for the S-boxes. Each encryption already uses the entries replaced before it.
  uint32_t xL = 0, xR = 0;
  for (int i = 0; i < 18; i += 2) {
    subEncryptBlowfishBlock(xL, xR);
    P_[i] = xL;
    P_[i + 1] = xR;
  }
  for (auto& box : S_)
    for (int k = 0; k < 256; k += 2) {
      subEncryptBlowfishBlock(xL, xR);
      box[k] = xL;
      box[k + 1] = xR;
    }
}

void clsBlowfish::subEncryptBlowfishBlock(uint32_t& xL, uint32_t& xR) const {
  Rounds(P_.data(), S_[0].data()).encrypt(xL, xR);
}

void clsBlowfish::subDecryptBlowfishBlock(uint32_t& xL, uint32_t& xR) const {
  Rounds(P_.data(), S_[0].data()).decrypt(xL, xR);
}

void clsBlowfish::encryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) {
  const Rounds rounds(P_.data(), S_[0].data());
  // Each plaintext block is XORed with the previous cipher block before it is encrypted. The last
  // cipher block is written back to chain, so a later call continues the same chain.
  uint32_t cL = getBe32(chain), cR = getBe32(chain + 4);
  for (size_t b = 0; b < blocks; ++b, data += 8) {
    cL ^= getBe32(data);
    cR ^= getBe32(data + 4);
    rounds.encrypt(cL, cR);
    putBe32(data, cL);
    putBe32(data + 4, cR);
  }
  putBe32(chain, cL);
  putBe32(chain + 4, cR);
}

void clsBlowfish::decryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) {
  const Rounds rounds(P_.data(), S_[0].data());
  uint32_t cL = getBe32(chain), cR = getBe32(chain + 4);
  for (size_t b = 0; b < blocks; ++b, data += 8) {
    // The cipher block is kept before the buffer is overwritten, because it becomes the chain
    // value for the next block.
    const uint32_t inL = getBe32(data), inR = getBe32(data + 4);
    uint32_t xL = inL, xR = inR;
    rounds.decrypt(xL, xR);
    putBe32(data, xL ^ cL);
    putBe32(data + 4, xR ^ cR);
    cL = inL;
    cR = inR;
  }
  putBe32(chain, cL);
  putBe32(chain + 4, cR);
}
