/*
 * Holds one program-wide QPrinter and the chosen printer's name in a Current object that is never
 * freed. System queries go through replaceable Hooks. selectPrinter takes a name by position and
 * copies that printer's own defaults. currentPrinter re-applies the output target on each call, so
 * a set pdfOutputFile sends output to that file instead.
 */
#include "output/PrinterSupport.h"

#include <QPrinterInfo>
#include <memory>

#include "core/RuntimeErrors.h"

namespace PrinterSupport {
namespace {

Hooks defaultHooks() {
  Hooks h;
  h.printerNames = [] { return QPrinterInfo::availablePrinterNames(); };
  h.defaultPrinterEntry = [] { return QPrinterInfo::defaultPrinterName(); };
  h.printerDefaults = [](const QString& name) -> std::optional<PrinterDefaults> {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) return std::nullopt;
    return PrinterDefaults{info.defaultColorMode(), info.defaultDuplexMode(), info.defaultPageSize()};
  };
  return h;
}

Hooks& storedHooks() {
  static Hooks hooks = defaultHooks();
  return hooks;
}

struct Current {
  QPrinter printer{QPrinter::HighResolution};
  QString name;
};

Current& current() {
  static auto* state = new Current;  // lives to the end of the program, past every window
  return *state;
}

void applyOutput() {
  Current& c = current();
  const QString pdf = storedHooks().pdfOutputFile;
  // Only what changed is set again: the printer forgets its settings on a new engine.
  if (!pdf.isEmpty()) {
    if (c.printer.outputFormat() != QPrinter::PdfFormat) c.printer.setOutputFormat(QPrinter::PdfFormat);
    if (c.printer.outputFileName() != pdf) c.printer.setOutputFileName(pdf);
  } else if (!c.name.isEmpty() && c.printer.printerName() != c.name) {
    c.printer.setPrinterName(c.name);
  }
}

}  // namespace

Hooks& hooks() { return storedHooks(); }
// The printer object keeps its settings; only the chosen name is cleared, so deviceName returns
// "".
void resetHooks() {
  storedHooks() = defaultHooks();
  current().name.clear();
}

QPrinter& currentPrinter() {
  applyOutput();
  return current().printer;
}

QString deviceName() { return current().name; }

void selectPrinter(int position) {
  const QStringList names = storedHooks().printerNames();
  // With two printers, positions 0 and 1 are valid, and 2 throws error 484.
  if (position < 0 || position >= names.size()) throw runtimeError(484);  // no such printer
  Current& c = current();
  c.name = names.at(position);
  applyOutput();
  // An unset printerDefaults hook leaves the printer's previous colour, duplex and page size.
  const auto defaults = storedHooks().printerDefaults ? storedHooks().printerDefaults(c.name) : std::nullopt;
  if (!defaults) return;
  c.printer.setColorMode(defaults->colorMode);
  c.printer.setDuplex(defaults->duplex);
  // An invalid page size keeps the page size already set.
  if (defaults->pageSize.isValid()) c.printer.setPageSize(defaults->pageSize);
}

int printQuality() { return current().printer.resolution(); }

void setPrintQuality(int quality) {
  static constexpr int kClassDpi[] = {75, 150, 300, 600};  // draft, low, medium, high
  // -3 maps to kClassDpi[2] = 300 and -1 to 75. A positive value is used as dpi. 0, or anything
  // below -4, gives dpi <= 0 and error 5.
  const int dpi = quality < 0 && quality >= -4 ? kClassDpi[-quality - 1] : quality;
  if (dpi <= 0) throw runtimeError(5);
  current().printer.setResolution(dpi);
}

}  // namespace PrinterSupport
