#pragma once
// The text that names this computer in Set.ini [Evir]. It comes from the
// machine's unique id (hashed, so the id itself never lands in a settings
// file) and is plain hexadecimal, which any INI key can hold.
#include <QString>
#include <QStringList>

namespace mh::launcher {

// Where the machine id is looked for, in order.
QStringList defaultMachineIdFiles();

// Hash of the first non-empty id among idFiles, or of hostName when none can
// be read. Never empty; the same on one computer from run to run.
QString ComputerIdentifier(const QStringList& idFiles, const QString& hostName);

// ComputerIdentifier of this computer.
QString ComputerIdentifier();

}  // namespace mh::launcher
