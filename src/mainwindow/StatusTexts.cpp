/*
 * Builds the main window's user-facing texts from AppInfo's version and title values and the
 * caller's arguments. The functions keep no state between calls. Their only data of their own is
 * the two-entry greeting table that runtimeGreeting reads.
 */
#include "mainwindow/StatusTexts.h"

#include "core/AppInfo.h"
#include "core/PathText.h"

namespace StatusTexts {

namespace {
// An empty text adds nothing, so no dangling " - " appears; "x" becomes " - x".
QString suffixOf(const QString& text) { return text.isEmpty() ? QString() : QStringLiteral(" - ") + text; }
QString buildPart() { return QStringLiteral(" - [Build ") + AppInfo::kBuild + QLatin1Char(']'); }

struct GreetingDate {
  int day;
  int month;
  int year;
  const char* text;
};
constexpr GreetingDate kGreetingDates[] = {
    {14, 2, 1981, "Many happy returns to my girlfriend! Let's celebrate your birthday..."},
    {9, 9, 1978, "Yeah, today is my birthday! Let's celebrate this..."},
};
}  // namespace

QString statusPanel(bool busy, const QString& text, int selectedFiles) {
  if (busy) return QStringLiteral("Application busy") + suffixOf(text);
  QString ready = QStringLiteral("Application ready");
  // Zero or one selected file adds no count; 3 gives "Application ready (3 files selected)".
  if (selectedFiles >= 2) ready += QStringLiteral(" (%1 files selected)").arg(selectedFiles);
  // The build part comes only in the ready state; the busy text ends at its suffix.
  return ready + suffixOf(text) + buildPart();
}

QString trayTip(bool busy, const QString& text) {
  QString tip = AppInfo::captionText();
  if (busy) tip += QStringLiteral(" - Busy [") + text + QLatin1Char(']');
  // Cuts the whole tip, caption included, to kTrayTipLength characters, so a long busy text loses
  // its end first, closing bracket included.
  return tip.left(kTrayTipLength);
}

QString runtime(long minutes) {
  if (minutes < 60) return QString::number(minutes) + QStringLiteral(" min");
  // Minutes are padded to two digits with '0': 125 gives "2 h  05 min".
  return QStringLiteral("%1 h  %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString splashVersion() {
  return QStringLiteral("Version %1.%2.%3 (Build %4)")
      .arg(AppInfo::kMajor)
      .arg(AppInfo::kMinor)
      .arg(AppInfo::kRevision)
      .arg(AppInfo::kBuild);
}

QString busyRefusal(const QString& argument) {
  return QStringLiteral(
             "Cannot load selected file, application is busy with another task.\n"
             "Close window or wait until progress has finished and try again!\n\n[File: ") +
         fctShortenText(argument, 50) + QLatin1Char(']');
}

QString exitQuestion() { return QStringLiteral("Do you really want to exit ") + AppInfo::kTitle + QLatin1Char('?'); }

QString fatalStartup() {
  return QStringLiteral(
             "Fatal error, program needs to be closed. Please try again or reboot your computer.\n\n"
             "If the problem occures again, please contact Qorvix Studio (Email: ") +
         AppInfo::kSupportAddress + QStringLiteral(").");
}

QString initFailure(long number, const QString& description) {
  return QStringLiteral("Error %1: %2. Try again or reboot the computer.").arg(number).arg(description);
}

std::optional<Greeting> runtimeGreeting(const QDate& today, long runtimeMinutes) {
  for (const GreetingDate& date : kGreetingDates) {
    // All three must match: the entry's day, its month, and today's year less the entry's year
    // equal to the runtime in minutes. The first matching entry wins; no match gives nullopt.
    if (today.day() == date.day && today.month() == date.month && today.year() - date.year == runtimeMinutes)
      return Greeting{QStringLiteral("Congratulations - easteregg"), QString::fromUtf8(date.text)};
  }
  return std::nullopt;
}

}  // namespace StatusTexts
