#pragma once
// The printers installed on this computer (the CUPS queues Qt sees), by device
// name in the system's order. Tests put a fixed list in place so no test
// depends on the machine's printers.
#include <QStringList>
#include <optional>

namespace mh::printing {

QStringList InstalledPrinterNames();

// The installed printer whose device name equals name without regard to
// case; "" when none does.
QString FindInstalledPrinter(const QString& name);

// Replaces the system's list (tests, benchmarks); std::nullopt restores it.
void SetInstalledPrintersForTesting(std::optional<QStringList> names);

}  // namespace mh::printing
