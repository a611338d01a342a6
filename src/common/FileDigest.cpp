// SHA-256 of files and byte streams, written as 64 lower-case hex digits.
#include "common/FileDigest.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "LibCrypto.h"
#include "platform/SystemErrorText.h"

namespace mh {

// Holds the crypto library and its digest context. md stays null when the library reports a
// failure, and every method below then does nothing.
struct Sha256Stream::Context {
  const LibCrypto& crypto = LibCrypto::get();
  EVP_MD_CTX* md = nullptr;
};

// When the library failed, the stream is built without a context, so add ignores its bytes and
// hexDigest returns an empty array. A context that cannot be made or started throws
// std::bad_alloc.
Sha256Stream::Sha256Stream() : context_(std::make_unique<Context>()) {
  const LibCrypto& crypto = context_->crypto;
  if (!crypto.failure.isEmpty()) return;
  context_->md = crypto.mdContextNew();
  if (!context_->md || crypto.digestInit(context_->md, crypto.sha256(), nullptr) != 1) throw std::bad_alloc();
}

Sha256Stream::~Sha256Stream() {
  if (context_->md) context_->crypto.mdContextFree(context_->md);
}

const QString& Sha256Stream::failure() const { return context_->crypto.failure; }

void Sha256Stream::add(const char* bytes, size_t size) {
  if (context_->md) context_->crypto.digestUpdate(context_->md, bytes, size);
}

// Finishes the digest, then starts the context afresh, so the same stream can hash new bytes. A
// failed finish gives length 0 and so an empty result; 32 digest bytes become 64 hex digits.
QByteArray Sha256Stream::hexDigest() {
  if (!context_->md) return {};
  const LibCrypto& crypto = context_->crypto;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (crypto.digestFinal(context_->md, digest, &length) != 1) length = 0;
  if (crypto.digestInit(context_->md, crypto.sha256(), nullptr) != 1) throw std::bad_alloc();
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length)).toHex();
}

// Returns an empty array, with *reason set when reason is given, if the library failed or the file
// cannot be opened or read.
QByteArray FileSha256(const QString& path, QString* reason) {
  Sha256Stream sha;
  if (!sha.failure().isEmpty()) {
    if (reason) *reason = sha.failure();
    return {};
  }
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (reason)
      *reason = QStringLiteral("无法读取“%1”：%2")
                    .arg(QDir::toNativeSeparators(path), SystemErrorText(errno));
    return {};
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  // Small enough to stay in the core's cache between the read and the
  // digest; left uninitialised, as the reads fill it.
  constexpr size_t kPiece = 64 << 10;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kPiece);
  // An interrupted read is retried; a read of 0 bytes is end of file.
  for (;;) {
    const ssize_t n = ::read(fd, buffer.get(), kPiece);
    if (n > 0) {
      sha.add(buffer.get(), static_cast<size_t>(n));
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (reason)
      *reason = QStringLiteral("读取“%1”失败：%2")
                    .arg(QDir::toNativeSeparators(path), SystemErrorText(errno));
    ::close(fd);
    return {};
  }
  ::close(fd);
  // An empty file still gets a digest (that of no bytes), never an empty array.
  return sha.hexDigest();
}

}  // namespace mh
