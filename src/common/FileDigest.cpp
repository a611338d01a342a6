#include "common/FileDigest.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

namespace mh {

struct Sha256Stream::Context {
  EVP_MD_CTX* md = nullptr;
};

Sha256Stream::Sha256Stream() : context_(std::make_unique<Context>()) {
  context_->md = EVP_MD_CTX_new();
  if (!context_->md || EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) != 1) throw std::bad_alloc();
}

Sha256Stream::~Sha256Stream() { EVP_MD_CTX_free(context_->md); }

void Sha256Stream::add(const char* bytes, size_t size) { EVP_DigestUpdate(context_->md, bytes, size); }

QByteArray Sha256Stream::hexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context_->md, digest, &length);
  EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr);
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length)).toHex();
}

QByteArray FileSha256(const QString& path, QString* reason) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (reason)
      *reason = QStringLiteral("无法读取“%1”：%2")
                    .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
    return {};
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  Sha256Stream sha;
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n > 0) {
      sha.add(buffer.data(), static_cast<size_t>(n));
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (reason)
      *reason = QStringLiteral("读取“%1”失败：%2")
                    .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return {};
  }
  ::close(fd);
  return sha.hexDigest();
}

}  // namespace mh
