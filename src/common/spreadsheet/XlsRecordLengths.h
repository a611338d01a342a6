#pragma once
// What libfreexl will read of an .xls file, checked before it is handed the
// file: the library trusts the lengths the file gives (a directory entry's
// name, a sheet's name, a number format, a text cell, each shared string
// across its CONTINUE records) and reads past its own buffers when one is
// longer than the record or entry holding it. A file where a length does
// not fit is damaged and is refused before the library opens it.
#include <QString>

namespace mh {

class XlsRecordLengths {
 public:
  // false when a length the library would follow does not fit where it
  // stands, or when the workbook stream cannot be read the way the library
  // reads it. true for files the library refuses by itself (no workbook
  // stream of Excel 5.0 or later, no compound document at all).
  static bool fit(const QString& path);
};

}  // namespace mh
