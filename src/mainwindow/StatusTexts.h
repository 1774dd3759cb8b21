#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The texts of the main window's outward state: status bar, tray tip, runtime, the splash
// window's version line and the boxes of start-up, hand-over and exit.
namespace StatusTexts {

// Panel 2 of the status bar. Busy: "Application busy" and " - text" when there is a text.
// Ready: "Application ready", with "(n files selected)" from two selected files on, the
// same suffix and the build.
QString statusPanel(bool busy, const QString& text, int selectedFiles);
// The tray tip: the caption, and while busy " - Busy [text]"; at most 63 characters.
QString trayTip(bool busy, const QString& text);
inline constexpr int kTrayTipLength = 63;
// "59 min", "1 h  00 min", "2 h  05 min".
QString runtime(long minutes);
// "Version 2.0.1 (Build f-050315)".
QString splashVersion();
// The refusal of a hand-over while the program is busy, naming the file.
QString busyRefusal(const QString& argument);
QString exitQuestion();
QString fatalStartup();
// The box of a failed initialisation.
QString initFailure(long number, const QString& description);

// The greeting of the runtime timer: on each of two dates, when the years since the date's
// year equal the minutes of runtime.
struct Greeting {
  QString title;
  QString text;
};
std::optional<Greeting> runtimeGreeting(const QDate& today, long runtimeMinutes);

}  // namespace StatusTexts
