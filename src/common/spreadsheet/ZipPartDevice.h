#pragma once
// One part of a zip package, unpacked as it is read; never more bytes than
// the zip directory declared for it (anything beyond is a damaged or
// crafted package and fails the reading).
#include <QIODevice>

#include "LibZip.h"

namespace mh {

class ZipPartDevice : public QIODevice {
 public:
  ZipPartDevice(const LibZip& zip, zip_file_t* file, qint64 declared);
  ~ZipPartDevice() override;
  bool isSequential() const override { return true; }
  bool failed() const { return failed_; }
  qint64 declared() const { return declared_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  const LibZip& zip_;
  zip_file_t* file_;
  qint64 declared_;
  qint64 read_ = 0;
  bool failed_ = false;
};

}  // namespace mh
