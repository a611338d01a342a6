#pragma once
// The choice of the reference block for "宽度相等" and "高度相等": the list
// of the selected blocks ("第k块:n"), the size of the chosen one and the
// answer. The dialog AlignReferenceDialog is a thin view over it; tests drive it
// without a window.
#include <QSizeF>
#include <QStringList>
#include <QVector>

namespace mh {

class BillTemplate;

class AlignReferenceController {
 public:
  // bill is the open bill type's template, which outlives the controller.
  explicit AlignReferenceController(const BillTemplate& bill);

  // Refills the list from a rectangle selection (block numbers in ascending
  // order) and chooses its first item.
  void setSelection(const QVector<int>& blocks);

  const QStringList& items() const { return items_; }
  int chosenIndex() const { return chosen_; }
  // Chooses item index (-1 = none) and updates the size text.
  void choose(int index);
  // "宽与高:" width "*" height of the chosen block, "" with none chosen.
  const QString& sizeText() const { return sizeText_; }

  // Prepares an answer: nothing chosen until the user confirms.
  void begin() { answer_ = 0; }
  // "确定": the number after the first ":" of the chosen item, 0 when no
  // item is chosen or it names no block of the open bill type.
  void confirm();
  // The window closed without "确定": nothing chosen.
  void cancel() { answer_ = 0; }
  int answer() const { return answer_; }

  // "第k块:n"
  static QString itemText(int k, int number);

 private:
  const BillTemplate& bill_;
  QStringList items_;
  int chosen_ = -1;
  QString sizeText_;
  int answer_ = 0;
};

// A single-precision number as text: at most seven significant digits, no
// trailing zeros (80, 80.5, 26.45833).
QString ShortestFloatText(float value);

}  // namespace mh
