#pragma once
// Where printed sheets go. The print routine asks for a painter per sheet and
// ends each sheet; the printer makes every sheet a print job of its own, a PDF
// a page of one file, an image sink one picture per sheet (tests).
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include "common/Units.h"

class QPainter;

namespace mh::printing {

struct SheetSetup {
  QString printer;        // device name of an installed printer (printer sinks)
  int orientation = 1;    // 1 portrait, 2 landscape
  QSizeF paperMm;         // the bill's size (PDF pages and images)

  QPageLayout::Orientation pageOrientation() const {
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
  }
};

class SheetSink {
 public:
  virtual ~SheetSink() = default;
  // A painter whose units are pixels of resolution(), origin at the corner of
  // the printable area; "" or the reason the sheet cannot start.
  virtual QString beginSheet(QPainter*& painter) = 0;
  // Sends the sheet on; "" or the reason it failed.
  virtual QString endSheet() = 0;
  virtual Resolution resolution() const = 0;
};

}  // namespace mh::printing
