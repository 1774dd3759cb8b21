// Any bytes and any key in: decryption of an encrypted picture file must refuse or succeed
// without crashing, and must work inside the buffer it was given (no growth).
#include <cstdint>
#include <cstdlib>

#include "core/AppError.h"
#include "crypto/clsBlowfish.h"
#include "crypto/clsDES.h"

namespace {
void decryptWith(clsCryptContainer& cipher, const QByteArray& key, const QByteArray& input) {
  QByteArray bytes(input.constData(), input.size());
  const qsizetype capacity = bytes.capacity();
  try {
    cipher.DecryptByte(bytes, key);
  } catch (const AppError&) {
  }
  if (bytes.size() > input.size() || bytes.capacity() > capacity) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 20) return 0;
  // The first byte tells how many of the following bytes form the key (up to 80, past the
  // 72 Blowfish reads); the rest is the file.
  const size_t keyLength = std::min<size_t>(data[0] % 81, size - 1);
  const QByteArray key(reinterpret_cast<const char*>(data + 1), qsizetype(keyLength));
  const QByteArray file(reinterpret_cast<const char*>(data + 1 + keyLength), qsizetype(size - 1 - keyLength));
  clsBlowfish blowfish;
  clsDES des;
  decryptWith(blowfish, key, file);
  decryptWith(des, key, file);
  return 0;
}
