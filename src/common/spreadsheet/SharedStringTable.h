#pragma once
// The shared strings of an .xlsx workbook, read once and kept compactly:
// one buffer of all their texts, as the part's UTF-8, and where each one
// starts; a cell's text is copied from there as it is, never converted.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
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
  QByteArrayView utf8At(qsizetype index) const {
    return {bytes_.constData() + starts_[index], starts_[index + 1] - starts_[index]};
  }

 private:
  QByteArray bytes_;
  QVector<qsizetype> starts_;  // starts_[i]..starts_[i + 1] is string i
};

}  // namespace mh
