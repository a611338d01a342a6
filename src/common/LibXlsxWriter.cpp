// The functions of libxlsxwriter that the .xlsx grid export uses, from the library opened on the first export.
#include "LibXlsxWriter.h"

#include <string_view>

#include "platform/SystemLibrary.h"

namespace mh {

// LXW_SOVERSION is joined to the prefix at compile time, so the build stops when the headers
// belong to another soname than the one opened here.
static_assert(std::string_view(LibXlsxWriter::kSoname) == "libxlsxwriter.so." LXW_SOVERSION,
              "the libxlsxwriter headers belong to another library than the one loaded");

const LibXlsxWriter& LibXlsxWriter::get() {
  // Built once, on the first call: a function-local static is initialised only once, even across
  // threads. Every later call returns this same table, failure included, without opening the
  // library again.
  static const LibXlsxWriter table = [] {
    LibXlsxWriter t;
    SystemLibrary library(kSoname);
    MH_RESOLVE(library, t, workbookNew, workbook_new_opt);
    MH_RESOLVE(library, t, addWorksheet, workbook_add_worksheet);
    MH_RESOLVE(library, t, addFormat, workbook_add_format);
    MH_RESOLVE(library, t, workbookClose, workbook_close);
    MH_RESOLVE(library, t, setNumberFormat, format_set_num_format);
    MH_RESOLVE(library, t, writeString, worksheet_write_string);
    MH_RESOLVE(library, t, writeNumber, worksheet_write_number);
    MH_RESOLVE(library, t, writeDateTime, worksheet_write_datetime);
    MH_RESOLVE(library, t, setColumn, worksheet_set_column);
    MH_RESOLVE(library, t, errorText, lxw_strerror);
    t.failure = library.failure();
    return t;
  }();
  return table;
}

}  // namespace mh
