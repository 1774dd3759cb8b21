#pragma once

#include <QString>

// The colour picker's question. Colours are 0x00BBGGRR values.

struct PixelColorTexts {
  QString decimal;  // "255 128 000": red, green, blue with three digits each
  QString hex;      // "#FF8000"
};
PixelColorTexts fctPixelColorTexts(quint32 bgr);
QString fctPixelColorQuestion(const PixelColorTexts& texts);
QString fctPixelColorClipboardText(const PixelColorTexts& texts);

// Shows the colour and offers to copy it to the clipboard. Yes copies; false only when the
// user cancels (No is true too: the pick is done, nothing copied).
bool fctShowPixelColor(quint32 bgr);
