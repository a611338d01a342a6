#pragma once
// The shared strings of an .xlsx workbook, read once and kept compactly:
// one buffer of all their characters and where each one starts.
#include <QIODevice>
#include <QString>
#include <QVector>

namespace mh {

class SharedStringTable {
 public:
  enum class Read { Done, Damaged, TooManyStrings, TooManyChars };

  // Reads the part's <si> entries (the text of their <t> elements, also
  // inside rich-text runs; phonetic guides left out). Stops at the limits
  // of WorkbookLimits.
  Read read(QIODevice& part);

  qsizetype size() const { return starts_.isEmpty() ? 0 : starts_.size() - 1; }
  QString at(qsizetype index) const {
    return chars_.mid(starts_[index], starts_[index + 1] - starts_[index]);
  }

 private:
  QString chars_;
  QVector<qint32> starts_;  // starts_[i]..starts_[i + 1] is string i
};

}  // namespace mh
