#include "effects/EffectProgress.h"

namespace {
EffectProgressSink* g_sink = nullptr;
}

void subProgressStart(std::int32_t plngMax, const QString& pstrText) {
  if (g_sink) g_sink->start(plngMax, pstrText);
}

void subProgressStep(std::int32_t plngValue) {
  if (g_sink) g_sink->step(plngValue);
}

void subProgressEnd(std::int32_t plngElapsed) {
  if (g_sink) g_sink->end(plngElapsed);
}

EffectProgressSink* installEffectProgressSink(EffectProgressSink* sink) {
  EffectProgressSink* previous = g_sink;
  g_sink = sink;
  return previous;
}
