// The printers installed on this computer (the CUPS queues Qt sees), by device name in the system's order.
#include "InstalledPrinters.h"

#include <QPrinterInfo>

namespace mh::printing {

namespace {
std::optional<QStringList>& override() {
  static std::optional<QStringList> names;
  return names;
}
}  // namespace

QStringList InstalledPrinterNames() {
  if (override()) return *override();
  return QPrinterInfo::availablePrinterNames();
}

QString FindInstalledPrinter(const QString& name) {
  if (name.isEmpty()) return {};
  for (const QString& device : InstalledPrinterNames())
    if (device.compare(name, Qt::CaseInsensitive) == 0) return device;
  return {};
}

void SetInstalledPrintersForTesting(std::optional<QStringList> names) { override() = std::move(names); }

}  // namespace mh::printing
