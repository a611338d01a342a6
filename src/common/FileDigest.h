#pragma once
// SHA-256 of files and byte streams, written as 64 lower-case hex digits.
// A backup set keeps the digest of every file it holds, so a file changed
// after the backup is refused at restore even when its size is the same.
// The digests come from libcrypto, loaded with the first one; when it cannot
// be loaded every digest is "" and the reason says so.
#include <QByteArray>
#include <QString>
#include <memory>

namespace mh {

class Sha256Stream {
 public:
  Sha256Stream();
  ~Sha256Stream();
  Sha256Stream(const Sha256Stream&) = delete;
  Sha256Stream& operator=(const Sha256Stream&) = delete;

  // Why no digest can be taken (the library is missing); "" when it can.
  const QString& failure() const;

  void add(const char* bytes, size_t size);
  // The digest of everything added ("" when failure() is set); the stream
  // starts afresh afterwards.
  QByteArray hexDigest();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

// The digest of the whole file, "" with the reason when it cannot be read.
QByteArray FileSha256(const QString& path, QString* reason = nullptr);

}  // namespace mh
