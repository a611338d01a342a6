#pragma once
// Number texts of the tool's summaries and result boxes.
#include <QString>
#include <QtGlobal>

namespace mh::snapscale {

class NumberText {
 public:
  // value rounded to a whole number with the locale's thousands separators;
  // "" when it rounds to 0 (the way the classic "#,###" pattern shows it).
  static QString grouped(double value);

  // A file length in kilobytes as grouped() shows it.
  static QString kilobytes(qint64 bytes) { return grouped(double(bytes) / 1024.0); }

  // Two decimals ("0.00").
  static QString twoDecimals(double value);
};

}  // namespace mh::snapscale
