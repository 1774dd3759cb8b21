#pragma once

#include <QString>
#include <cstdint>

// The main progress bar as the pixel work sees it. Long effects start it, step it once per
// row (or column) and end it; the windows side installs a sink that moves the tool bar's
// bar, disables the standing windows and lets pending events run. Without a sink the calls
// do nothing, so the effects run the same in tests, benchmarks and batch work.
class EffectProgressSink {
 public:
  virtual ~EffectProgressSink() = default;
  virtual void start(std::int32_t maximum, const QString& text) = 0;
  virtual void step(std::int32_t value) = 0;
  virtual void end(std::int32_t elapsed) = 0;
};

// The text every pixel effect shows while it runs.
inline const QString kProgressingImageText = QStringLiteral("Progressing image, please wait...");

void subProgressStart(std::int32_t plngMax, const QString& pstrText);
void subProgressStep(std::int32_t plngValue);
void subProgressEnd(std::int32_t plngElapsed);

// Installs a sink (not owned) and returns the one it replaces; nullptr removes it.
EffectProgressSink* installEffectProgressSink(EffectProgressSink* sink);
