#pragma once
// The functions of libzip that the .xlsx reader uses, from the library
// opened on the first .xlsx read.
#include <zip.h>

#include <QString>

namespace mh {

struct LibZip {
  static constexpr char kSoname[] = "libzip.so.4";

  // The table, filled on the first call; failure says why it is unusable.
  static const LibZip& get();

  QString failure;  // "" = every function below is there
  decltype(&::zip_open) open = nullptr;
  decltype(&::zip_discard) discard = nullptr;
  decltype(&::zip_name_locate) nameLocate = nullptr;
  decltype(&::zip_stat_init) statInit = nullptr;
  decltype(&::zip_stat_index) statIndex = nullptr;
  decltype(&::zip_fopen_index) openIndex = nullptr;
  decltype(&::zip_fread) read = nullptr;
  decltype(&::zip_fclose) close = nullptr;
};

}  // namespace mh
