// The functions of libzip that the .xlsx reader uses, from the library opened on the first .xlsx read.
#include "LibZip.h"

#include "platform/SystemLibrary.h"

namespace mh {

// Debian's packages of libzip 1.7 ship it as libzip.so.4 (later ones as
// libzip.so.5): headers of another version need the soname checked again.
static_assert(LIBZIP_VERSION_MAJOR == 1 && LIBZIP_VERSION_MINOR == 7,
              "the libzip headers are not those of libzip.so.4");

const LibZip& LibZip::get() {
  static const LibZip table = [] {
    LibZip t;
    SystemLibrary library(kSoname);
    MH_RESOLVE(library, t, open, zip_open);
    MH_RESOLVE(library, t, discard, zip_discard);
    MH_RESOLVE(library, t, nameLocate, zip_name_locate);
    MH_RESOLVE(library, t, statInit, zip_stat_init);
    MH_RESOLVE(library, t, statIndex, zip_stat_index);
    MH_RESOLVE(library, t, openIndex, zip_fopen_index);
    MH_RESOLVE(library, t, read, zip_fread);
    MH_RESOLVE(library, t, close, zip_fclose);
    t.failure = library.failure();
    return t;
  }();
  return table;
}

}  // namespace mh
