#pragma once
// The functions of OpenSSL's libcrypto that the SHA-256 digests use, from
// the library opened on the first digest (its SHA-256 uses the processor's
// SHA instructions, several times faster than the other digests at hand;
// backups hash every file they keep).
#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <QString>

namespace mh {

struct LibCrypto {
  // The runtime library the headers belong to: OpenSSL 3.
  static constexpr char kSoname[] = "libcrypto.so.3";

  // The table, filled on the first call; failure says why it is unusable.
  static const LibCrypto& get();

  QString failure;  // "" = every function below is there
  decltype(&::EVP_MD_CTX_new) mdContextNew = nullptr;
  decltype(&::EVP_MD_CTX_free) mdContextFree = nullptr;
  decltype(&::EVP_sha256) sha256 = nullptr;
  decltype(&::EVP_DigestInit_ex) digestInit = nullptr;
  decltype(&::EVP_DigestUpdate) digestUpdate = nullptr;
  decltype(&::EVP_DigestFinal_ex) digestFinal = nullptr;
};

}  // namespace mh
