/*
 * Turns a picked 0x00BBGGRR colour into decimal and hex texts, wraps them into the question and
 * the clipboard line, and fctShowPixelColor asks the user with msgBox, copying the line on Yes.
 */
#include "core/PixelColor.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/AppError.h"
#include "core/Prompts.h"

PixelColorTexts fctPixelColorTexts(quint32 bgr) {
  // Example: 0x0080FF gives red 0xFF, green 0x80 and blue 0x00, so the texts are "255 128 000" and
  // "#FF8000".
  const quint32 red = bgr & 0xFF;
  const quint32 green = (bgr / 256) & 0xFF;
  const quint32 blue = (bgr / 65536) & 0xFF;
  const auto decimal = [](quint32 v) { return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')); };
  // Width 2 with a '0' fill pads 0x0A to "0A"; the digits are upper-cased after formatting.
  const auto hex = [](quint32 v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
  return {decimal(red) + QLatin1Char(' ') + decimal(green) + QLatin1Char(' ') + decimal(blue),
          QLatin1Char('#') + hex(red) + hex(green) + hex(blue)};
}

QString fctPixelColorQuestion(const PixelColorTexts& texts) {
  return QStringLiteral("You clicked on color with the following properties: \n\n    RGB-value:   ") + texts.decimal +
         QStringLiteral("\n    Hex-value:   ") + texts.hex +
         QStringLiteral("\n\nCopy current color-properties to clipboard?");
}

QString fctPixelColorClipboardText(const PixelColorTexts& texts) {
  return QStringLiteral("RGB=") + texts.decimal + QStringLiteral(" || Hex=") + texts.hex;
}

bool fctShowPixelColor(quint32 bgr) {
  bool result = false;
  ErrorScope scope;
  scope.run([&] {
    const PixelColorTexts texts = fctPixelColorTexts(bgr);
    const PromptAnswer answer =
        msgBox(fctPixelColorQuestion(texts), PromptButtons::YesNoCancel, PromptIcon::Information);
    // Cancel leaves the result false; No and Yes both make it true.
    if (answer == PromptAnswer::Cancel) return;
    result = true;
    // qGuiApp is null without a GUI application, and then no clipboard is touched, though the
    // answer still counts as a pick.
    if (answer == PromptAnswer::Yes && qGuiApp) {
      QClipboard* clipboard = QGuiApplication::clipboard();
      clipboard->clear();
      clipboard->setText(fctPixelColorClipboardText(texts));
    }
  });
  return result;
}
