#pragma once
// The batch panel's list of files: one entry per file of the batch folder that
// matches the filter, with a tick when the entry is selected.
#include <QList>
#include <QString>

namespace mh::snapscale {

struct BatchEntry {
  QString name;  // file name without its folder
  bool ticked = false;
};

class BatchFileList {
 public:
  // The files of folder matching pattern ("*.*" stands for every file, as it
  // always has on the desktop this tool comes from), in name order without
  // regard to case; hidden files and sub-folders are left out.
  static QList<BatchEntry> fromFolder(const QString& folder, const QString& pattern, bool ticked);
};

}  // namespace mh::snapscale
