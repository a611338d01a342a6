#pragma once
// The batch panel's file list: the files of the batch folder that match the
// filter, each with its tick and whether it turned out to be a picture the
// tool can convert. The window's list only mirrors it.
#include <QList>
#include <QString>

#include "BatchFileList.h"

namespace mh::snapscale {

class FileListModel {
 public:
  enum class Kind { Unchecked, Picture, NotPicture };

  const QList<BatchEntry>& entries() const { return entries_; }
  int count() const { return int(entries_.size()); }
  const QString& folder() const { return folder_; }
  const QString& pattern() const { return pattern_; }

  // Lists folder with the pattern. When it holds at least one matching file
  // the list is replaced by its files, each ticked as given, and true is
  // returned; otherwise the list keeps its entries (the folder and pattern
  // are taken all the same, as the hidden file list takes them).
  bool fill(const QString& folder, const QString& pattern, bool ticked);

  bool ticked(int row) const { return row >= 0 && row < count() && entries_[row].ticked; }
  void setTicked(int row, bool on);
  int tickedCount() const;
  void tickAll();
  void tickNone();
  void invertTicks();

  Kind kind(int row) const { return row >= 0 && row < count() ? kinds_[row] : Kind::Unchecked; }
  void setKind(int row, Kind kind);

  // Folder and name of an entry.
  QString pathOf(int row) const;

 private:
  QString folder_;
  QString pattern_ = QStringLiteral("*.*");
  QList<BatchEntry> entries_;
  QList<Kind> kinds_;
};

}  // namespace mh::snapscale
