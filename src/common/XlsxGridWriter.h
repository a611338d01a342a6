#pragma once
// Writes grid rows into a new .xlsx workbook, one sheet, streamed row by row
// (the rows are never held in memory). Cells: the first column and texts
// beginning with "0" are text (codes keep their leading zeros), numbers and
// texts that are plain numbers are numbers, dates are dates with a date
// format. The widths of the first 26 columns follow their widest text, a
// CJK character counting as two. A text that looks like one of the format's
// escapes ("_x0041_") has its "_" escaped, so readers give the text back.
//
// The workbook is written under a temporary name beside the target and put in
// its place only when complete: a cancelled or failed export leaves nothing
// behind and an existing file at the target untouched.
#include <QString>
#include <functional>

#include "GridRowSource.h"

namespace mh {

struct XlsxWriteResult {
  bool cancelled = false;
  QString error;  // "" = written
  bool ok() const { return !cancelled && error.isEmpty(); }
};

// The width of a text in a sheet's character units: East Asian wide
// characters count two.
int SheetTextWidth(const QString& text);

// progress(rows written) is called every few hundred rows and returns false
// to cancel. Throws nothing: failures of the reader come back as the error.
XlsxWriteResult WriteGridXlsx(const QString& path, const GridRowSource& source,
                              const std::function<bool(qint64 written)>& progress = {});

}  // namespace mh
