#pragma once

#include <QByteArray>

// The "Encrypt Password" option: a key text is run through RC4 before it becomes a cipher
// key. The RC4 key is derived from the settings' hash text (CryptHashText, part of the
// encrypted file format: files made with the option decrypt only with the same text):
// the first five bytes of its MD5 digest followed by eleven zero bytes, a 40-bit key with
// a zero salt. The result depends on the input alone, has its length, and is its own
// inverse; it can hold any byte, NUL included.
QByteArray fctCryptPassword(const QByteArray& pstrData, bool pbitEncrypt);

// The RC4 key for a hash text given as bytes.
QByteArray fctDeriveTransformKey(const QByteArray& hashText);

// RC4 over a buffer in place; the state is wiped when the object ends.
class Rc4 {
 public:
  explicit Rc4(const QByteArray& key);
  ~Rc4();
  Rc4(const Rc4&) = delete;
  Rc4& operator=(const Rc4&) = delete;
  void apply(char* data, qsizetype size);

 private:
  unsigned char s_[256];
  unsigned char i_ = 0;
  unsigned char j_ = 0;
};
