// The header of a Windows bitmap file, read without decoding its pixels: the picture tool checks a BMP's size and
// completeness here, as it checks every other format's header, before the decoder reads it.
#include "BmpHeader.h"

#include <QByteArray>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace mh::snapscale {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr quint32 kUncompressed = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

qint64 readAt(int fd, char* into, qint64 length, qint64 offset) {
  qint64 done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd, into + done, size_t(length - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

// Reads a file forward from an offset in pieces, for the run-length scan.
class ForwardReader {
 public:
  ForwardReader(int fd, qint64 offset) : fd_(fd), offset_(offset) {}
  bool byte(quint8& b) {
    if (at_ == buffer_.size()) {
      buffer_.resize(64 * 1024);
      const qint64 n = readAt(fd_, buffer_.data(), buffer_.size(), offset_);
      buffer_.resize(qsizetype(n));
      offset_ += n;
      at_ = 0;
      if (n == 0) return false;
    }
    b = quint8(buffer_[at_++]);
    return true;
  }
  bool skip(int n) {
    quint8 b = 0;
    for (int i = 0; i < n; ++i)
      if (!byte(b)) return false;
    return true;
  }

 private:
  int fd_;
  qint64 offset_;
  QByteArray buffer_;
  qsizetype at_ = 0;
};

// Whether run-length coded pixel data reaches its end: the end-of-picture
// mark, or the end of the last row, before the file ends.
bool runLengthDataComplete(int fd, qint64 offset, int rows, bool fourBits) {
  ForwardReader in(fd, offset);
  qint64 row = 0;
  for (;;) {
    quint8 count = 0, code = 0;
    if (!in.byte(count) || !in.byte(code)) return false;
    if (count > 0) continue;  // a run of one colour
    if (code == 0) {          // end of a row
      if (++row >= rows) return true;
    } else if (code == 1) {  // end of the picture
      return true;
    } else if (code == 2) {  // a jump right and down
      quint8 dx = 0, dy = 0;
      if (!in.byte(dx) || !in.byte(dy)) return false;
      row += dy;
      if (row >= rows) return true;
    } else {  // code pixels given one by one, padded to a 16-bit boundary
      const int bytes = fourBits ? (code + 1) / 2 : code;
      if (!in.skip(bytes + (bytes & 1))) return false;
    }
  }
}

}  // namespace

BmpHeader BmpHeader::read(int fd) {
  BmpHeader h;
  char head[kFileHeaderBytes + 64] = {};
  const qint64 got = readAt(fd, head, sizeof head, 0);
  if (got < 2 || head[0] != 'B' || head[1] != 'M') return h;
  h.verdict = Verdict::Damaged;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || got < kFileHeaderBytes + 16) return h;
  const qint64 fileSize = st.st_size;
  const qint64 dataOffset = qFromLittleEndian<quint32>(head + 10);
  const quint32 infoBytes = qFromLittleEndian<quint32>(head + 14);
  const char* info = head + kFileHeaderBytes;
  qint64 width = 0, height = 0;
  int planes = 0, bits = 0;
  quint32 compression = kUncompressed;
  if (infoBytes == 12) {  // the old OS/2 header: 16-bit sizes, no compression
    width = qFromLittleEndian<quint16>(info + 4);
    height = qFromLittleEndian<quint16>(info + 6);
    planes = qFromLittleEndian<quint16>(info + 8);
    bits = qFromLittleEndian<quint16>(info + 10);
  } else if (infoBytes == 40 || infoBytes == 52 || infoBytes == 56 || infoBytes == 64 || infoBytes == 108 ||
             infoBytes == 124) {
    if (got < kFileHeaderBytes + 20) return h;
    width = qFromLittleEndian<qint32>(info + 4);
    height = qFromLittleEndian<qint32>(info + 8);
    planes = qFromLittleEndian<quint16>(info + 12);
    bits = qFromLittleEndian<quint16>(info + 14);
    compression = qFromLittleEndian<quint32>(info + 16);
  } else {
    return h;
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width < 1 || height < 1 || width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max() ||
      planes != 1)
    return h;
  const bool bitsFit = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  const bool codingFits = compression == kUncompressed || (compression == kRle8 && bits == 8 && !topDown) ||
                          (compression == kRle4 && bits == 4 && !topDown) ||
                          (compression == kBitFields && (bits == 16 || bits == 32));
  if (!bitsFit || !codingFits) return h;
  if (dataOffset < kFileHeaderBytes + infoBytes || dataOffset >= fileSize) return h;
  if (compression == kRle8 || compression == kRle4) {
    if (!runLengthDataComplete(fd, dataOffset, int(height), compression == kRle4)) return h;
  } else {
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    if (rowBytes > (fileSize - dataOffset) / height) return h;
  }
  h.verdict = Verdict::Usable;
  h.width = int(width);
  h.height = int(height);
  h.bitsPerPixel = bits;
  return h;
}

}  // namespace mh::snapscale
