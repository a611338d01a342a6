// The batch panel's file list: the files of the batch folder that match the filter, each with its tick and whether it
// turned out to be a picture the tool can convert.
#include "FileListModel.h"

namespace mh::snapscale {

bool FileListModel::fill(const QString& folder, const QString& pattern, bool ticked) {
  folder_ = folder;
  pattern_ = pattern;
  const QList<BatchEntry> found = BatchFileList::fromFolder(folder, pattern, ticked);
  if (found.isEmpty()) return false;
  entries_ = found;
  kinds_ = QList<Kind>(found.size(), Kind::Unchecked);
  return true;
}

void FileListModel::setTicked(int row, bool on) {
  if (row >= 0 && row < count()) entries_[row].ticked = on;
}

int FileListModel::tickedCount() const {
  int n = 0;
  for (const BatchEntry& e : entries_) n += e.ticked ? 1 : 0;
  return n;
}

void FileListModel::tickAll() {
  for (BatchEntry& e : entries_) e.ticked = true;
}

void FileListModel::tickNone() {
  for (BatchEntry& e : entries_) e.ticked = false;
}

void FileListModel::invertTicks() {
  for (BatchEntry& e : entries_) e.ticked = !e.ticked;
}

void FileListModel::setKind(int row, Kind kind) {
  if (row >= 0 && row < count()) kinds_[row] = kind;
}

QString FileListModel::pathOf(int row) const {
  if (row < 0 || row >= count()) return {};
  QString base = folder_;
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base + entries_[row].name;
}

}  // namespace mh::snapscale
