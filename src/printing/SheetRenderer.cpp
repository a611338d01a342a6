// Draws one sheet of a record onto any painter, in millimetres of the bill: the printer, the print preview, a PDF and
// test images all come from here, and nothing else draws a sheet.
#include "SheetRenderer.h"

#include <QFontMetricsF>
#include <QPainter>

#include "TestPattern.h"
#include "billmodel/BlockTextPainter.h"
#include "billmodel/AutoModeCode.h"
#include "billmodel/BlockNumber.h"

namespace mh::printing {

namespace {

constexpr double kMmPerInch = 25.4;
// Painter units after millimetreScale: one millimetre.
const Resolution kMillimetreUnits = Resolution::uniform(kMmPerInch);

// The one scale of a sheet: from here on the painter draws in millimetres.
void millimetreScale(QPainter& painter, const Resolution& res) {
  painter.scale(res.dpiX / kMmPerInch, res.dpiY / kMmPerInch);
}

}  // namespace

SheetRenderer::SheetRenderer(const BillTemplate& tpl, const SignatureSource* signatures)
    : tpl_(tpl), signatureSource_(signatures), background_(tpl.backgroundImage()) {
  paperMm_ = tpl.paperSizeMm();
}

QRectF SheetRenderer::photoRectMm(const TemplateBlock& block, const QSize& picture) {
  const double width = block.width.mm();
  const double height = picture.isEmpty() ? width : width * picture.height() / picture.width();
  return QRectF(block.left.mm(), block.top.mm() + block.height.mm(), width, height);
}

const QImage& SheetRenderer::signatureOf(const QString& name) {
  auto it = signatures_.find(name);
  if (it == signatures_.end())
    it = signatures_.insert(name, signatureSource_ ? signatureSource_->signatureOf(name) : QImage());
  return *it;
}

void SheetRenderer::draw(QPainter& painter, const Resolution& res, const SheetContent& sheet) {
  const QPointF d = sheet.offsetMm;
  texts_.setLearning(sheetsDrawn_++ > 0);
  painter.save();
  millimetreScale(painter, res);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The same picture object on every sheet, so a PDF embeds it once.
  if (sheet.background && !background_.isNull()) painter.drawImage(QRectF(d, paperMm_), background_);

  // Texts go in the text routine's layout units, pictures in millimetres:
  // the scale changes only where one kind follows the other, so a sheet of
  // texts is drawn under one transform.
  bool layoutUnits = false;
  const auto textScale = [&](bool forText) {
    if (forText == layoutUnits) return;
    if (forText) {
      painter.save();
      BlockTextPainter::scaleToLayoutUnits(painter, kMillimetreUnits);
    } else {
      painter.restore();
    }
    layoutUnits = forText;
  };
  TemplateBlock lastText;  // the watermark takes the face of the last text printed
  for (BlockNumber n(1); tpl_.hasBlock(n); ++n) {
    const TemplateBlock& block = tpl_.block(n);
    if (block.noPrint) continue;
    if (block.isPhoto()) {
      const QImage photo = sheet.photos.value(n);
      if (photo.isNull()) continue;
      textScale(false);
      painter.drawImage(photoRectMm(block, photo.size()).translated(d), photo);
    } else if (block.isSignature()) {
      const QImage& signature = signatureOf(block.autoMode.parameter());
      if (signature.isNull()) continue;
      textScale(false);
      painter.drawImage(block.rectMm().translated(d), sheet.hatchSignatures ? HatchedSignature(signature) : signature);
    } else {
      const QString text = sheet.texts.value(n.index());
      if (text.isEmpty()) continue;
      textScale(true);
      texts_.paintInLayoutUnits(painter, block, text, d);
      lastText = block;
    }
  }

  if (sheet.watermark.visible()) {
    // One unwrapped line in red at the label's place, through the same text
    // routine as the blocks.
    TemplateBlock label = lastText;
    label.left = Distance::fromMm(sheet.watermark.topLeftMm.x());
    label.top = Distance::fromMm(sheet.watermark.topLeftMm.y());
    label.width = Distance();
    label.align = BlockAlignment::Left;
    label.fontPoints = sheet.watermark.points;
    label.setColor(sheet.watermark.color);
    textScale(true);
    texts_.paintInLayoutUnits(painter, label, sheet.watermark.text, d);
  }
  textScale(false);
  painter.restore();
}

void SheetRenderer::drawTestPattern(QPainter& painter, const Resolution& res) {
  painter.save();
  millimetreScale(painter, res);
  TestPattern::draw(painter);
  painter.restore();
}

QImage HatchedSignature(const QImage& signature) {
  QImage hatched = signature.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&hatched);
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(Qt::black);
  const QFontMetricsF metrics(font);
  const double slash = qMax(1.0, metrics.horizontalAdvance(u'/'));
  const QString row(int(hatched.width() / slash), u'/');
  for (int y = 0; y <= hatched.height(); y += 10) p.drawText(QPointF(0, y + metrics.ascent()), row);
  return hatched;
}

}  // namespace mh::printing
