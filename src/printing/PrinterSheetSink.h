#pragma once
// One print job per sheet on an installed printer (a CUPS queue).
#include <memory>

#include "SheetSink.h"

class QPrinter;

namespace mh::printing {

class PrinterSheetSink : public SheetSink {
 public:
  explicit PrinterSheetSink(const SheetSetup& setup);
  ~PrinterSheetSink() override;
  QString beginSheet(QPainter*& painter) override;
  QString endSheet() override;
  Resolution resolution() const override;

 private:
  SheetSetup setup_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace mh::printing
