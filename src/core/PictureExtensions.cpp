/*
 * Tests picture extensions against two fixed tables: nine plain upper-case extensions with their
 * dot, and eight that may carry a final "0" or "1" for the encrypted form. fctIsPictureExtension
 * upper-cases the caller's string in place, then consults isPlain and isEncrypted.
 * isEncryptedPictureName passes it a dotted upper-case extension with only encrypted forms
 * accepted. isPlainPictureExtensionText works on a raw C string without the dot.
 */
#include "core/PictureExtensions.h"

#include <array>
#include <cstring>

#include "core/PathText.h"
#include "core/Prompts.h"

namespace {

constexpr std::array<QLatin1StringView, 9> kPlain = {
    QLatin1StringView(".BMP"), QLatin1StringView(".DIB"),  QLatin1StringView(".GIF"),
    QLatin1StringView(".JPG"), QLatin1StringView(".JPEG"), QLatin1StringView(".WMF"),
    QLatin1StringView(".EMF"), QLatin1StringView(".ICO"),  QLatin1StringView(".CUR")};

// An encrypted JPEG is always named ".jpg" plus the digit, so ".JPEG" has no encrypted form.
constexpr std::array<QLatin1StringView, 8> kEncryptable = {
    QLatin1StringView(".BMP"), QLatin1StringView(".DIB"), QLatin1StringView(".GIF"), QLatin1StringView(".JPG"),
    QLatin1StringView(".WMF"), QLatin1StringView(".EMF"), QLatin1StringView(".ICO"), QLatin1StringView(".CUR")};

bool isPlain(const QString& upper) {
  for (const auto& e : kPlain)
    if (upper == e) return true;
  return false;
}

// Example: ".JPG1" ends in '1' and its base ".JPG" is in kEncryptable, so it passes; ".JPEG0"
// fails because ".JPEG" is not there.
bool isEncrypted(const QString& upper) {
  if (upper.size() < 2) return false;
  const QChar digit = upper.back();
  if (digit != QLatin1Char('0') && digit != QLatin1Char('1')) return false;
  const QString base = upper.left(upper.size() - 1);
  for (const auto& e : kEncryptable)
    if (base == e) return true;
  return false;
}

}  // namespace

bool fctIsPictureExtension(QString& pstrExtension, bool pbitShowMsg, bool pbitEncrypted, bool pbitEncryptedOnly) {
  pstrExtension = pstrExtension.toUpper();
  // With pbitEncryptedOnly set, a plain extension falls through, so ".JPG" is refused when only
  // encrypted names are wanted.
  if (isPlain(pstrExtension) && !pbitEncryptedOnly) return true;
  // When encrypted names are accepted, a refusal shows the box that mentions encrypted pictures;
  // otherwise it shows the plain box below.
  if (pbitEncrypted) {
    if (isEncrypted(pstrExtension)) return true;
    if (pbitShowMsg)
      msgBox(
          QStringLiteral("Please select a (encrypted) picture file (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico *.cur)."),
          PromptButtons::Ok, PromptIcon::Information);
    return false;
  }
  if (pbitShowMsg)
    msgBox(QStringLiteral("Please select a picture file (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico *.cur)."),
           PromptButtons::Ok, PromptIcon::Information);
  return false;
}

bool isPlainPictureExtensionText(const char* extension) {
  const size_t length = std::strlen(extension);
  for (const auto& e : kPlain) {
    const QLatin1StringView wanted = e.sliced(1);  // past the dot
    // Lengths are compared first, so a prefix such as "jp" never matches "JPG".
    if (size_t(wanted.size()) != length) continue;
    bool same = true;
    // Clearing bit 0x20 turns a lower-case ASCII letter into its capital, so "jpg" and "JpG" both
    // match "JPG".
    for (size_t i = 0; i < length && same; ++i) same = (extension[i] & ~0x20) == wanted[qsizetype(i)].toLatin1();
    if (same) return true;
  }
  return false;
}

bool isEncryptedPictureName(const QString& fileName) {
  // Upper case and a dot give the form the tables hold, such as ".JPG1".
  QString extension = fctGetExtension(fileName, true, true);
  return fctIsPictureExtension(extension, false, true, true);
}

bool isUsableSelection(const QString& filePath, const QString& fileName) {
  // size > 1 refuses "/" alone; endsWith ties the path to the name.
  return !fileName.isEmpty() && filePath.startsWith(QLatin1Char('/')) && filePath.size() > 1 &&
         filePath.endsWith(fileName);
}
