#pragma once
// Output names for the files of one folder, such that no file's output ever
// replaces another file's: files whose outputs would share a name (a.jpg and
// a.png both giving a.JPG) are taken in the order of the folder's file list,
// the first keeping the name and the others getting "_2", "_3" ... before
// its last ".". A name depends only on the folder's files, not on which were
// converted before or are ticked now, so converting a file again replaces its
// own earlier output and nothing else.
#include <QString>
#include <QStringList>

#include "OutputNameRules.h"

namespace mh::snapscale {

class OutputNames {
 public:
  // The output name of every source of names (in list order) by rules; "" for those
  // that get none. Names are compared without regard to case. With upTo set,
  // only the names up to that index are worked out (later sources never
  // change an earlier one's name).
  static QStringList assign(const QStringList& names, const OutputNameRules& rules, qsizetype upTo = -1);

  // natural with "_" and n before its last "." (at the end when it has none).
  static QString numbered(const QString& natural, int n);
};

}  // namespace mh::snapscale
