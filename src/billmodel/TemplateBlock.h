#pragma once
// One text block of a bill type: everything its row of shuxing stores.
// Position and size are millimetres on the paper; the canvas, the printer and
// every image are views of these numbers, never the other way round.
#include <QChar>
#include <QColor>
#include <QRectF>
#include <QString>

#include "common/Units.h"

namespace mh {

enum class BlockAlignment { Left = 0, Right = 1, Centre = 2 };

struct TemplateBlock {
  QString mnemonic;      // TipText: tooltip and column caption
  QString defaultText;   // DefaultText; for a signature block the operator's name
  Distance left, top, width, height;
  QString autoMode = QStringLiteral("0/0");  // first character "0".."7" or "A".."G"
  BlockAlignment align = BlockAlignment::Left;
  QString fontFace = QStringLiteral("宋体");
  double fontPoints = 10.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  quint32 textColor = 0;  // RGB number, red in the low byte
  QString statRole = QStringLiteral("0");  // list text or digit; the first character counts
  bool noPrint = false;

  // The first character of the auto-mode code, '0' when the code is empty.
  QChar modeLetter() const { return autoMode.isEmpty() ? QChar(u'0') : autoMode.at(0); }
  // The statistic role's digit: '0', '1' or '2'.
  QChar roleDigit() const { return statRole.isEmpty() ? QChar(u'0') : statRole.at(0); }
  // The photo id of a photo block (the code is "F/1/" and the id).
  QString photoId() const { return modeLetter() == u'F' ? autoMode.mid(4) : QString(); }
  bool isPhoto() const { return modeLetter() == u'F'; }
  bool isSignature() const { return modeLetter() == u'G'; }

  QRectF rectMm() const { return QRectF(left.mm(), top.mm(), width.mm(), height.mm()); }
  void setRectMm(const QRectF& r);
  QColor color() const;
  void setColor(const QColor& c);

  bool operator==(const TemplateBlock&) const = default;
};

// RGB number (red in the low byte) and colour, both ways.
QColor ColorFromRgbNumber(quint32 rgb);
quint32 RgbNumberFromColor(const QColor& c);

}  // namespace mh
