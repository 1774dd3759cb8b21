// The update server's answer, whatever it sends.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "tools/UpdateAnswer.h"

// Each input is read as UTF-8 text and evaluated as the server's answer against one fixed running
// version, once with beta offers excluded and once included.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString answer = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const VersionInfo running = fctMakeVersionInfo(QStringLiteral("2.0.1"), QStringLiteral("f-050315"), QString());
  for (bool beta : {false, true}) {
    const UpdateEvaluation result = fctEvaluateUpdateAnswer(answer, beta, running);
    // Whatever the answer held, the offered version and build numbers must not come out negative;
    // a negative one stops the run as a finding.
    if (result.offered.VersionNum < 0 || result.offered.BuildNum < 0) __builtin_trap();
  }
  return 0;
}
