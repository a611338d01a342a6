#pragma once
// Every sheet a white picture of the bill's size at a given resolution.
#include <QImage>
#include <QVector>
#include <memory>

#include "SheetSink.h"

namespace mh::printing {

class ImageSheetSink : public SheetSink {
 public:
  ImageSheetSink(const SheetSetup& setup, double dpi);
  QString beginSheet(QPainter*& painter) override;
  QString endSheet() override;
  Resolution resolution() const override { return Resolution::uniform(dpi_); }
  const QVector<QImage>& sheets() const { return sheets_; }
  const SheetSetup& setup() const { return setup_; }

 private:
  SheetSetup setup_;
  double dpi_;
  QImage current_;
  std::unique_ptr<QPainter> painter_;
  QVector<QImage> sheets_;
};

}  // namespace mh::printing
