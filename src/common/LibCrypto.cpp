// The functions of OpenSSL's libcrypto that the SHA-256 digests use, from the library opened on the first
// digest.
#include "LibCrypto.h"

#include <string_view>

#include "platform/SystemLibrary.h"

namespace mh {

// Two steps, so that OPENSSL_SHLIB_VERSION is expanded to its value before it is turned into text.
#define MH_STRINGIFY_VALUE(x) #x
#define MH_STRINGIFY(x) MH_STRINGIFY_VALUE(x)
// The build stops when the headers compiled against name a shared-library version other than the
// one kSoname opens.
static_assert(std::string_view(LibCrypto::kSoname) == "libcrypto.so." MH_STRINGIFY(OPENSSL_SHLIB_VERSION),
              "the OpenSSL headers belong to another libcrypto than the one loaded");
static_assert(OPENSSL_VERSION_MAJOR == 3, "the OpenSSL headers are not OpenSSL 3");

const LibCrypto& LibCrypto::get() {
  // Built once, on the first call: a function-local static is initialised only once, even when
  // threads race.
  static const LibCrypto table = [] {
    LibCrypto t;
    SystemLibrary library(kSoname);
    MH_RESOLVE(library, t, mdContextNew, EVP_MD_CTX_new);
    MH_RESOLVE(library, t, mdContextFree, EVP_MD_CTX_free);
    MH_RESOLVE(library, t, sha256, EVP_sha256);
    MH_RESOLVE(library, t, digestInit, EVP_DigestInit_ex);
    MH_RESOLVE(library, t, digestUpdate, EVP_DigestUpdate);
    MH_RESOLVE(library, t, digestFinal, EVP_DigestFinal_ex);
    t.failure = library.failure();
    return t;
  }();
  return table;
}

}  // namespace mh
