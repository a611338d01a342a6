// The keyless text digest that seals values of the rights table.
#include "TextDigest.h"

#include <QList>

#include "platform/Gbk.h"

namespace mh::admin {

TextDigest::TextDigest(int multiplierHundredths, int addendTenths, const QString& symbols)
    : multiplierHundredths_(multiplierHundredths), addendTenths_(addendTenths), symbols_(symbols) {
  Q_ASSERT(symbols_.size() == 13);
}

QList<int> TextDigest::gbkCodes(const QString& text) {
  QList<int> codes;
  for (int i = 0; i < text.size(); ++i) {
    // One code point at a time, so a surrogate pair stays one character.
    int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    const QByteArray bytes = gbk::encode(text.mid(i, len));
    i += len - 1;
    if (bytes.size() == 1) {
      codes.append(static_cast<unsigned char>(bytes.at(0)));
    } else if (bytes.size() >= 2) {
      // A double-byte character: lead and trail byte read as one signed
      // 16-bit number, which is negative for every GBK lead byte.
      const auto word = static_cast<quint16>((static_cast<unsigned char>(bytes.at(0)) << 8) |
                                             static_cast<unsigned char>(bytes.at(1)));
      codes.append(static_cast<qint16>(word));
    }
  }
  return codes;
}

QString TextDigest::number(int code) const {
  // Exact arithmetic in hundredths: the multiplier has at most two decimals
  // and the addend one, so the result has at most two.
  const qint64 hundredths = qint64(code) * multiplierHundredths_ + qint64(addendTenths_) * 10;
  const bool negative = hundredths < 0;
  const qint64 magnitude = negative ? -hundredths : hundredths;
  QString text = QString::number(magnitude / 100);
  const qint64 fraction = magnitude % 100;
  if (fraction != 0) {
    text += QLatin1Char('.');
    if (fraction % 10 == 0)
      text += QString::number(fraction / 10);
    else
      text += QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
  }
  return negative ? QLatin1Char('-') + text : text;
}

QString TextDigest::numbers(const QString& text) const {
  QStringList parts;
  for (int code : gbkCodes(text)) parts.append(number(code));
  return parts.join(QStringLiteral(". "));
}

QString TextDigest::digest(const QString& text) const {
  const QString joined = numbers(text);
  QString out;
  out.reserve(joined.size());
  for (QChar c : joined) {
    if (c == QLatin1Char('.'))
      out += symbols_.at(0);
    else if (c == QLatin1Char(' '))
      out += symbols_.at(1);
    else if (c.isDigit())
      out += symbols_.at(2 + c.digitValue());
    else
      out += symbols_.at(12);  // '-'
  }
  return out;
}

}  // namespace mh::admin
