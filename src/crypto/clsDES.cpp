/*
 * Encrypts and decrypts 8-byte blocks with DES and chains them for the container base class.
 * setKey takes up to eight key bytes, and computeSchedule expands them through PC-1, the per-round
 * left rotations and PC-2 into 32 packed words. Each block passes through the initial permutation,
 * sixteen rounds that read the precomputed kSP tables, and the final permutation. encryptBlocks
 * and decryptBlocks XOR each block with the previous ciphertext (CBC) and carry that chain value
 * between calls in the caller's 8-byte buffer. The constructor installs the all-zero key's
 * schedule, so blocks can be processed before any setKey.
 */
#include "crypto/clsDES.h"

#include <QtEndian>
#include <bit>

#include "core/AnsiText.h"

namespace {
// FIPS 46 tables, bit numbers from 1.
constexpr uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                              35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                              46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr uint8_t kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                              26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                              51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                            2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr uint8_t kS[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}},
};

// The rounds keep both halves rotated left by one bit, so that the six bits each S-box
// reads lie side by side: box 1, 3, 5, 7 in bytes 3..0 of rotr(R', 4), box 2, 4, 6, 8 in
// those of R' itself. kSP[s][v] is the output of box s for the six bits v, put through the
// permutation P and rotated the same way.
using SPTable = std::array<std::array<uint32_t, 64>, 8>;

// Runs at compile time. The row comes from the outer two of the six bits and the column from the
// middle four. For example, v = 33 (100001) gives row ((33 >> 4) & 2) | 1 = 3 and column (33 >> 1)
// & 15 = 0, so box 0 yields kS[0][3][0] = 15.
constexpr SPTable makeSP() {
  SPTable sp{};
  for (int s = 0; s < 8; ++s)
    for (int v = 0; v < 64; ++v) {
      const int row = ((v >> 4) & 2) | (v & 1);
      const int column = (v >> 1) & 15;
      const uint32_t nibble = kS[s][row][column];
      // Box s fills the nibble holding standard bits 4s+1 to 4s+4, so box 0 takes bits 31..28 and
      // box 7 takes bits 3..0.
      const uint32_t beforeP = nibble << (28 - 4 * s);  // bit 1 of the standard is bit 31
      uint32_t afterP = 0;
      // Output bit i+1 of P takes input bit kP[i]. In this numbering, standard bit n sits at
      // machine bit 32 - n.
      for (int i = 0; i < 32; ++i)
        if (beforeP >> (32 - kP[i]) & 1) afterP |= 1u << (31 - i);
      // The rounds keep their halves rotated left by one, so each entry is stored rotated the same
      // way and can be XORed in directly.
      sp[s][v] = std::rotl(afterP, 1);
    }
  return sp;
}
constexpr SPTable kSP = makeSP();

uint32_t getBe32(const uint8_t* p) { return qFromBigEndian<uint32_t>(p); }
void putBe32(uint8_t* p, uint32_t v) { qToBigEndian(v, p); }

// Exchanges the bits of a selected by (mask << shift) with the bits of b selected by mask.
inline void swapBits(uint32_t& a, uint32_t& b, int shift, uint32_t mask) {
  // t marks where a's shifted bits differ from b's bits. XORing t into both sides swaps those bits
  // without a temporary.
  const uint32_t t = ((a >> shift) ^ b) & mask;
  b ^= t;
  a ^= t << shift;
}

// The initial permutation IP as five exchanges between the halves: (l, r) in, (L0, R0) out.
inline void initialPermutation(uint32_t& l, uint32_t& r) {
  // The five exchanges must run in exactly this order. finalPermutation undoes them only because
  // each exchange is its own inverse.
  swapBits(l, r, 4, 0x0F0F0F0F);
  swapBits(l, r, 16, 0x0000FFFF);
  swapBits(r, l, 2, 0x33333333);
  swapBits(r, l, 8, 0x00FF00FF);
  swapBits(l, r, 1, 0x55555555);
}

// IP^-1: the same exchanges in the opposite order.
inline void finalPermutation(uint32_t& l, uint32_t& r) {
  swapBits(l, r, 1, 0x55555555);
  swapBits(r, l, 8, 0x00FF00FF);
  swapBits(r, l, 2, 0x33333333);
  swapBits(l, r, 16, 0x0000FFFF);
  swapBits(l, r, 4, 0x0F0F0F0F);
}

// Each round key word has its box's six bits in the same byte positions the mask reads, so the XOR
// before masking performs both expansion E and the key mixing. The eight entries occupy disjoint
// bits after P, so OR combines them.
inline uint32_t feistel(uint32_t r, uint32_t k0, uint32_t k1) {
  const uint32_t a = std::rotr(r, 4) ^ k0;
  const uint32_t b = r ^ k1;
  return kSP[0][(a >> 24) & 63] | kSP[2][(a >> 16) & 63] | kSP[4][(a >> 8) & 63] | kSP[6][a & 63] |
         kSP[1][(b >> 24) & 63] | kSP[3][(b >> 16) & 63] | kSP[5][(b >> 8) & 63] | kSP[7][b & 63];
}

// 16 rounds on the rotated halves; step +2 encrypts, -2 (from the last key) decrypts.
template <bool Decrypt>
inline void rounds(const uint32_t* keys, uint32_t& l, uint32_t& r) {
  l = std::rotl(l, 1);
  r = std::rotl(r, 1);
  for (int i = 0; i < 16; i += 2) {
    // Each loop pass runs two rounds, and every round key takes two words. Encrypting, i = 0 uses
    // words 0,1 then 2,3. Decrypting, i = 0 uses words 30,31 then 28,29, and i = 14 ends at words
    // 0,1.
    const int a = Decrypt ? 30 - 2 * i : 2 * i;
    const int b = Decrypt ? a - 2 : a + 2;
    l ^= feistel(r, keys[a], keys[a + 1]);
    r ^= feistel(l, keys[b], keys[b + 1]);
  }
  // The last round does not exchange the halves.
  const uint32_t t = l;
  // This undoes the one-bit rotation and, with t, cancels the exchange of halves after round 16.
  l = std::rotr(r, 1);
  r = std::rotr(t, 1);
}

template <bool Decrypt>
inline void cryptBlock(const uint32_t* keys, uint32_t& l, uint32_t& r) {
  initialPermutation(l, r);
  rounds<Decrypt>(keys, l, r);
  finalPermutation(l, r);
}
}  // namespace

// keyText_ stays null here, so the first setKey always computes a schedule, even for an empty key.
clsDES::clsDES() {
  const uint8_t zero[8] = {};
  computeSchedule(zero);
}

clsDES::~clsDES() {
  // The round keys and the key text are both wiped on destruction.
  subWipeBytes(keys_.data(), sizeof keys_);
  subWipeBytes(keyText_);
}

QString clsDES::sizeErrorText() const { return QStringLiteral("Incorrect size descriptor in DES decryption"); }

void clsDES::checkCipherLength(qsizetype length) const {
  // Only whole 8-byte blocks pass, and at least two of them: 24 passes, while 20 or 8 throw.
  if (length % 8 != 0 || length < 16) throwSizeError();
}

void clsDES::setKey(const QByteArray& New_Value) {
  // Setting the same key text again skips the recomputation. The null test ensures the first call
  // always computes.
  if (New_Value == keyText_ && !keyText_.isNull()) return;
  subWipeBytes(keyText_);
  keyText_ = New_Value;
  // detach gives this copy its own buffer, so a later wipe clears only this copy and not data the
  // caller still shares.
  keyText_.detach();
  // A null key is stored as a non-null empty array, so a repeated empty key is recognised by the
  // check above.
  if (keyText_.isNull()) keyText_ = QByteArray("", 0);
  uint8_t key[8] = {};
  // Bytes past the eighth are ignored, and a shorter key is padded with zeros: a 3-byte key gives
  // its 3 bytes followed by five zero bytes.
  for (qsizetype i = 0; i < 8 && i < New_Value.size(); ++i) key[i] = static_cast<uint8_t>(New_Value[i]);
  computeSchedule(key);
  subWipeBytes(key, sizeof key);
}

void clsDES::computeSchedule(const uint8_t key[8]) {
  // Bit n counts from 1 at the top bit of key[0]. For example, n = 57 reads key[7] >> 7.
  const auto keyBit = [&](int n) { return (key[(n - 1) / 8] >> (7 - (n - 1) % 8)) & 1; };
  uint8_t cd[56];
  // cd[0..27] holds C and cd[28..55] holds D. PC-1 never selects bits 8, 16, ..., 64, which drops
  // the parity bits.
  for (int i = 0; i < 56; ++i) cd[i] = static_cast<uint8_t>(keyBit(kPC1[i]));
  for (int round = 0; round < 16; ++round) {
    // C and D each rotate left by kShifts[round]. The shifts add up to 28, so after round 16 both
    // halves are back where they started.
    for (int shift = 0; shift < kShifts[round]; ++shift) {
      const uint8_t c0 = cd[0], d0 = cd[28];
      for (int i = 0; i < 27; ++i) {
        cd[i] = cd[i + 1];
        cd[28 + i] = cd[29 + i];
      }
      cd[27] = c0;
      cd[55] = d0;
    }
    // Six bits per S-box, box 1 first; odd boxes go to the first word, even to the second.
    uint32_t k0 = 0, k1 = 0;
    for (int s = 0; s < 8; ++s) {
      uint32_t six = 0;
      // The first PC-2 bit of each group lands in the group's top bit, matching the six-bit index
      // kSP expects.
      for (int j = 0; j < 6; ++j) six = (six << 1) | cd[kPC2[6 * s + j] - 1];
      // Boxes are paired per byte, highest byte first. Box s = 5 (box 6), for instance, goes to k1
      // with shift 24 - 16 = 8.
      const int byteShift = 24 - 8 * (s / 2);
      (s % 2 == 0 ? k0 : k1) |= six << byteShift;
    }
    keys_[2 * round] = k0;
    keys_[2 * round + 1] = k1;
  }
  subWipeBytes(cd, sizeof cd);
}

void clsDES::subEncryptDESBlock(uint8_t block[8]) const {
  // The block is read as two big-endian 32-bit halves, high half first.
  uint32_t l = getBe32(block), r = getBe32(block + 4);
  cryptBlock<false>(keys_.data(), l, r);
  putBe32(block, l);
  putBe32(block + 4, r);
}

void clsDES::subDecryptDESBlock(uint8_t block[8]) const {
  uint32_t l = getBe32(block), r = getBe32(block + 4);
  cryptBlock<true>(keys_.data(), l, r);
  putBe32(block, l);
  putBe32(block + 4, r);
}

// On entry, chain holds the IV or the last ciphertext of the previous call. On return, it holds
// this call's last ciphertext, so the next call continues the chain. With zero blocks, chain is
// left unchanged.
void clsDES::encryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) {
  const uint32_t* keys = keys_.data();
  uint32_t cL = getBe32(chain), cR = getBe32(chain + 4);
  for (size_t b = 0; b < blocks; ++b, data += 8) {
    cL ^= getBe32(data);
    cR ^= getBe32(data + 4);
    cryptBlock<false>(keys, cL, cR);
    putBe32(data, cL);
    putBe32(data + 4, cR);
  }
  putBe32(chain, cL);
  putBe32(chain + 4, cR);
}

void clsDES::decryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) {
  const uint32_t* keys = keys_.data();
  uint32_t cL = getBe32(chain), cR = getBe32(chain + 4);
  for (size_t b = 0; b < blocks; ++b, data += 8) {
    // The ciphertext is saved before the in-place write overwrites it, because it becomes the next
    // block's chain value.
    const uint32_t inL = getBe32(data), inR = getBe32(data + 4);
    uint32_t l = inL, r = inR;
    cryptBlock<true>(keys, l, r);
    putBe32(data, l ^ cL);
    putBe32(data + 4, r ^ cR);
    cL = inL;
    cR = inR;
  }
  putBe32(chain, cL);
  putBe32(chain + 4, cR);
}
