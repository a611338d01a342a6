#pragma once
// Writing the open bill type, its blocks and, on request, its records into a
// template package (*.mhpy) that another installation can import.
//
// A package is a copy of the main database template data/mhpy_bill.pr1 whose
// zhong holds the bill type's row, whose shuxing holds its blocks, and which
// holds one table "data_" + name per table of its record database when the
// records travel with it.
#include <QString>

#include "WizardServices.h"

namespace mh::billtypes {

// Builds the package at target from the main database template: the row and
// blocks of billCode from mainDb and, when recordDb is not empty, every table
// of that record database. The file appears at target only complete; a
// bill type without blocks leaves no file. Returns the blocks written (0 =
// none, nothing written). Throws dao::Error.
int WritePackage(const QString& templatePath, const QString& mainDb, const QString& billCode,
                 const QString& recordDb, const QString& target);

// The export command of the tools panel. Returns true when the panel should
// be unloaded (false after a refused gate or a failed tidy-up of the records).
bool ExportTemplate(const WizardServices& services);

}  // namespace mh::billtypes
