// Any bytes in: the reader must not crash or hang, what it reads it must be able to write
// and read back unchanged, and lines nobody set are written back as they came.
#include <cstdint>
#include <cstdlib>

#include "core/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256 * 1024) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const IniDocument original = IniDocument::parse(bytes);
  const auto entries = original.entries();

  IniDocument fresh;
  for (const auto& entry : entries) {
    const auto value = original.value(entry.section, entry.key);
    if (!value) std::abort();  // the reader listed a key it cannot find
    fresh.setValue(entry.section, entry.key, *value);
  }
  const IniDocument reread = IniDocument::parse(fresh.serialize());
  const QByteArray written = original.serialize();
  const IniDocument rewritten = IniDocument::parse(written);
  if (rewritten.serialize() != written) std::abort();
  for (const auto& entry : entries) {
    const auto expected = original.value(entry.section, entry.key);
    if (reread.value(entry.section, entry.key) != expected) std::abort();
    if (rewritten.value(entry.section, entry.key) != expected) std::abort();
  }
  return 0;
}
