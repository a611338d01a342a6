#pragma once
// Draws one sheet of a record onto any painter, in millimetres of the bill:
// the printer, the print preview, a PDF and test images all come from here,
// and nothing else draws a sheet.
//
// The painter's device units must be pixels of the resolution passed (a
// QImage at that resolution, a printer or PDF writer at its own resolution
// with no scaling). The origin is the corner of the printable area, where the
// bill's corner lands when the calibration offsets are 0.
//
// Order, later items over earlier ones: background picture, then for every
// printable block in block order its photo, signature or text, then the
// watermark. Every item moves by the same signed calibration offsets.
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include "SignatureSource.h"
#include "Watermark.h"
#include "common/Units.h"
#include "billmodel/BillTemplate.h"
#include "billmodel/BlockNumber.h"
#include "billmodel/BlockTextPainter.h"

class QPainter;

namespace mh::printing {

struct SheetContent {
  QVector<QString> texts;     // the blocks as printed on this sheet, block 1 at index 0
  QPointF offsetMm;           // calibration, positive = right and down
  bool background = false;    // print the bill's background picture
  QHash<BlockNumber, QImage> photos;  // pictures of photo blocks
  Watermark watermark;        // drawn when visible
  bool hatchSignatures = false;  // the preview marks signatures as not original
};

class SheetRenderer {
 public:
  // tpl, and signatures when given, must outlive the renderer; without
  // signatures no signature is drawn. Decodes the background once, so a run
  // of many sheets draws the same picture without decoding it again.
  explicit SheetRenderer(const BillTemplate& tpl, const SignatureSource* signatures = nullptr);

  // The bill's paper (BillTemplate::paperSizeMm).
  QSizeF paperMm() const { return paperMm_; }
  const QImage& backgroundImage() const { return background_; }

  // One sheet: the painter is scaled to millimetres once, and everything is
  // drawn in millimetres under that scale.
  void draw(QPainter& painter, const Resolution& res, const SheetContent& sheet);

  // The calibration test pattern at the sheet's origin, under the same scale.
  static void drawTestPattern(QPainter& painter, const Resolution& res);

  // Where a photo block's picture lies on the bill, as its photo box shows
  // it: under the block, as wide as the block, as high as the picture's
  // proportions make it (square while there is no picture).
  static QRectF photoRectMm(const TemplateBlock& block, const QSize& picture);

 private:
  const QImage& signatureOf(const QString& name);

  const BillTemplate& tpl_;
  const SignatureSource* signatureSource_;  // null = none
  QImage background_;
  QSizeF paperMm_;
  QHash<QString, QImage> signatures_;  // loaded once per renderer (one print)
  // What the texts drawn so far taught about their fonts: a batch of sheets
  // shapes its fonts' characters once, not on every sheet. It learns from
  // the second sheet on, so one sheet alone costs nothing more.
  BlockTextPainter texts_;
  int sheetsDrawn_ = 0;
};

// Rows of "/" over a signature picture, every 10 pixels from the top, as the
// preview shows signatures.
QImage HatchedSignature(const QImage& signature);

}  // namespace mh::printing
