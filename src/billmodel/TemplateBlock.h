#pragma once
// One text block of a bill type: everything its row of shuxing stores.
// Position and size are millimetres on the paper; the canvas, the printer and
// every image are views of these numbers, never the other way round.
#include <QColor>
#include <QRectF>
#include <QString>

#include "AutoModeCode.h"
#include "StatisticRoleCode.h"
#include "common/Units.h"

namespace mh {

// The values are the codes the template table stores.
enum class BlockAlignment { Left = 0, Right = 1, Centre = 2 };

struct TemplateBlock {
  QString mnemonic;      // TipText: tooltip and column caption
  QString defaultText;   // DefaultText; for a signature block the operator's name
  Distance left, top, width, height;
  AutoModeCode autoMode{QStringLiteral("0/0")};
  BlockAlignment align = BlockAlignment::Left;
  QString fontFace = QStringLiteral("宋体");
  double fontPoints = 10.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  quint32 textColor = 0;  // RGB number, red in the low byte
  StatisticRoleCode statRole;  // list text or digit, "0" for a new block
  bool noPrint = false;

  AutoMode mode() const { return autoMode.mode(); }
  StatisticRole role() const { return statRole.role(); }
  // The photo id of a photo block (the code is "F/1/" and the id).
  QString photoId() const { return isPhoto() ? autoMode.parameter() : QString(); }
  bool isPhoto() const { return mode() == AutoMode::Photo; }
  bool isSignature() const { return mode() == AutoMode::Signature; }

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
