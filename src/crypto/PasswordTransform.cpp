/*
 * Implements RC4 and the password transform built on it. The transform keys a fresh Rc4 with five
 * MD5 bytes of the settings' hash text and XORs the password with its keystream.
 */
#include "crypto/PasswordTransform.h"

#include <QCryptographicHash>
#include <utility>

#include "core/AnsiText.h"
#include "core/Settings.h"

Rc4::Rc4(const QByteArray& key) {
  for (int k = 0; k < 256; ++k) s_[k] = static_cast<unsigned char>(k);
  // With an empty key the state stays the identity permutation, and the modulo by key.size() below
  // is never reached.
  if (key.isEmpty()) return;
  unsigned char j = 0;
  for (int k = 0; k < 256; ++k) {
    j = static_cast<unsigned char>(j + s_[k] + static_cast<unsigned char>(key[k % key.size()]));
    std::swap(s_[k], s_[j]);
  }
}

Rc4::~Rc4() {
  subWipeBytes(s_, sizeof s_);
  i_ = j_ = 0;
}

void Rc4::apply(char* data, qsizetype size) {
  for (qsizetype n = 0; n < size; ++n) {
    i_ = static_cast<unsigned char>(i_ + 1);
    j_ = static_cast<unsigned char>(j_ + s_[i_]);
    std::swap(s_[i_], s_[j_]);
    data[n] = static_cast<char>(data[n] ^ s_[static_cast<unsigned char>(s_[i_] + s_[j_])]);
  }
}

QByteArray fctDeriveTransformKey(const QByteArray& hashText) {
  QByteArray digest = QCryptographicHash::hash(hashText, QCryptographicHash::Md5);
  QByteArray key(16, '\0');
  // Only five digest bytes are copied; bytes 5 to 15 stay zero.
  for (int k = 0; k < 5; ++k) key[k] = digest[k];
  subWipeBytes(digest);
  return key;
}

QByteArray fctCryptPassword(const QByteArray& pstrData, bool pbitEncrypt) {
  // RC4 gives the same in both directions; the flag stays for the callers' sake.
  (void)pbitEncrypt;
  QByteArray hashText = fctTextToAnsi(Settings.CryptHashText);
  QByteArray key = fctDeriveTransformKey(hashText);
  QByteArray result(pstrData.constData(), pstrData.size());
  {
    // A new Rc4 always starts the keystream at its first byte, so a second call gives back the
    // input. The inner scope wipes the RC4 state before the key is wiped.
    Rc4 rc4(key);
    rc4.apply(result.data(), result.size());
  }
  subWipeBytes(key);
  subWipeBytes(hashText);
  return result;
}
