// The numbering of the batch rename: the k-th ticked file gets the number start + step x k between the
// prefix and the suffix, followed by the file's own extension.
#include "RenameNumbering.h"

#include "ResizeGeometry.h"

namespace mh::snapscale {

QString RenameNumbering::zeroMask(const QString& text) { return QString(text.size(), QLatin1Char('0')); }

std::optional<double> RenameNumbering::startNumber(const QString& typed) {
  const QString t = typed.trimmed();
  if (t.isEmpty()) return std::nullopt;
  return ResizeGeometry::parseNumber(t);
}

namespace {
QString decimalText(double number) {
  // Plain decimal notation, no exponent, no trailing zeros.
  QString text = QString::number(number, 'f', 10);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}
}  // namespace

QString RenameNumbering::lastNumber(const QString& typedStart, int count, int step) {
  const auto start = startNumber(typedStart);
  if (!start) return {};
  return decimalText(*start + double(count) * step);
}

QString RenameNumbering::numberText(double number) {
  const QString text = decimalText(number);
  // The mask has as many digits as the text has characters and no decimal
  // places: the number is rounded and padded to that width.
  const qint64 whole = ResizeGeometry::roundHalfEven(number);
  QString digits = QString::number(whole < 0 ? -whole : whole);
  // The mask counts the minus sign as a digit place too: -3 becomes "-03".
  const int width = int(text.size());
  if (digits.size() < width) digits = QString(width - digits.size(), QLatin1Char('0')) + digits;
  return whole < 0 ? QLatin1Char('-') + digits : digits;
}

QString RenameNumbering::extensionOf(const QString& name) {
  const int dot = int(name.lastIndexOf(QLatin1Char('.')));
  return dot >= 1 ? name.mid(dot) : QString();
}

QString RenameNumbering::newName(const QString& oldName, const QString& prefix, double number,
                                 const QString& suffix) {
  return prefix + numberText(number) + suffix + extensionOf(oldName);
}

QString RenameNumbering::preview(const QString& prefix, const QString& typedStart, int count, int step,
                                 const QString& suffix) {
  const QString last = lastNumber(typedStart, count, step);
  if (last.isEmpty()) return prefix + suffix;
  const auto n = ResizeGeometry::parseNumber(last);
  return prefix + (n ? numberText(*n) : last) + suffix;
}

bool RenameNumbering::unusableAffix(const QString& text) {
  return text.contains(QLatin1Char('/')) || text.contains(QChar(0));
}

}  // namespace mh::snapscale
