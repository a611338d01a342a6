#pragma once
// The data files of one backup set, backed up on worker threads a few at a
// time (BackUpDataFile, run as LargestFirstJobs), so one file is checked
// while another is copied and the disk writes of each overlap the work on
// the rest.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "LargestFirstJobs.h"

namespace mh::admin {

class DataFileBackups {
 public:
  // Starts at once. setFolder exists and is the set's own new folder; the
  // program's database connections are closed before.
  DataFileBackups(const QStringList& dataFiles, const QString& setFolder);

  // Waits for the file (one of dataFiles) and returns "" or its failure text.
  QString outcome(const QString& dataFile);
  // The SHA-256 (hex) of the file's copy in the set; valid once outcome()
  // returned "" for it.
  QByteArray digest(const QString& dataFile) const;

 private:
  QString backUp(size_t file);

  QStringList files_;
  QString folder_;
  std::vector<QByteArray> digests_;
  LargestFirstJobs jobs_;  // last: its workers use the members above
};

}  // namespace mh::admin
