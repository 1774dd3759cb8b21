#pragma once

#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The program's one current printer: chosen in the print dialog, kept after it closes.
namespace PrinterSupport {

// What a printer prints with until told otherwise, as its driver sets it up.
struct PrinterDefaults {
  QPrinter::ColorMode colorMode = QPrinter::Color;
  QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
  QPageSize pageSize;
};

struct Hooks {
  // The installed printers' names in the system's order.
  std::function<QStringList()> printerNames;
  // The default-printer entry: the printer's name, then driver and port after commas.
  std::function<QString()> defaultPrinterEntry;
  // A printer's own defaults by its name; nothing for a printer the system does not know.
  std::function<std::optional<PrinterDefaults>(const QString& name)> printerDefaults;
  // When set, documents go to this PDF file instead of a printer (tests).
  QString pdfOutputFile;
};
Hooks& hooks();
void resetHooks();

// The current printer. Its print quality is the resolution in dots per inch.
QPrinter& currentPrinter();
// The device name of the current printer ("" before one was chosen).
QString deviceName();
// Makes the printer at the position of the enumeration the current one, with that printer's
// own colour mode, duplex and page size (the one program-wide printer object would keep the
// previous printer's otherwise, and a colour printer chosen after a grey one print grey).
void selectPrinter(int position);

// Print quality: positive = dots per inch; -1 to -4 = draft, low, medium and high, which
// the printer takes as the resolution of that class (75, 150, 300, 600 dpi).
int printQuality();
void setPrintQuality(int quality);

}  // namespace PrinterSupport
