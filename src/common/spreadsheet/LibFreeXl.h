#pragma once
// The functions of libfreexl that the .xls reader uses, from the library
// opened on the first .xls read.
#include <freexl.h>

#include <QString>

namespace mh {

struct LibFreeXl {
  // freexl.h names no version; the soname is that of Debian's libfreexl1.
  static constexpr char kSoname[] = "libfreexl.so.1";

  // The table, filled on the first call; failure says why it is unusable.
  static const LibFreeXl& get();

  QString failure;  // "" = every function below is there
  decltype(&::freexl_open) open = nullptr;
  decltype(&::freexl_close) close = nullptr;
  decltype(&::freexl_get_info) info = nullptr;
  decltype(&::freexl_get_worksheet_name) worksheetName = nullptr;
  decltype(&::freexl_select_active_worksheet) selectWorksheet = nullptr;
  decltype(&::freexl_worksheet_dimensions) worksheetDimensions = nullptr;
  decltype(&::freexl_get_cell_value) cellValue = nullptr;
};

}  // namespace mh
