#pragma once
// The functions of libxlsxwriter that the .xlsx grid export uses, from the
// library opened on the first export.
#include <xlsxwriter.h>

#include <QString>

namespace mh {

struct LibXlsxWriter {
  static constexpr char kSoname[] = "libxlsxwriter.so.4";

  // The table, filled on the first call; failure says why it is unusable.
  static const LibXlsxWriter& get();

  QString failure;  // "" = every function below is there
  decltype(&::workbook_new_opt) workbookNew = nullptr;
  decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
  decltype(&::workbook_add_format) addFormat = nullptr;
  decltype(&::workbook_close) workbookClose = nullptr;
  decltype(&::format_set_num_format) setNumberFormat = nullptr;
  decltype(&::worksheet_write_string) writeString = nullptr;
  decltype(&::worksheet_write_number) writeNumber = nullptr;
  decltype(&::worksheet_write_datetime) writeDateTime = nullptr;
  decltype(&::worksheet_set_column) setColumn = nullptr;
  decltype(&::lxw_strerror) errorText = nullptr;
};

}  // namespace mh
