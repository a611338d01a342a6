// One part of a zip package, unpacked as it is read; never more bytes than the zip directory declared for it (anything
// beyond is a damaged or crafted package and fails the reading).
#include "ZipPartDevice.h"

#include <algorithm>

namespace mh {

ZipPartDevice::ZipPartDevice(const LibZip& zip, zip_file_t* file, qint64 declared)
    : zip_(zip), file_(file), declared_(declared) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ZipPartDevice::~ZipPartDevice() { zip_.close(file_); }

qint64 ZipPartDevice::readData(char* data, qint64 maxSize) {
  if (failed_) return -1;
  const qint64 left = declared_ - read_;
  if (left <= 0) {
    char probe;
    if (zip_.read(file_, &probe, 1) > 0) failed_ = true;
    return failed_ ? -1 : 0;
  }
  const zip_int64_t n = zip_.read(file_, data, zip_uint64_t(std::min(maxSize, left)));
  if (n < 0) {
    failed_ = true;
    return -1;
  }
  read_ += n;
  return n;
}

}  // namespace mh
