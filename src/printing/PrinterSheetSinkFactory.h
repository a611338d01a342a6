#pragma once
// The sheets of each print call to an installed printer, a job per sheet.
#include "PrinterSheetSink.h"
#include "SheetSinkFactory.h"

namespace mh::printing {

class PrinterSheetSinkFactory final : public SheetSinkFactory {
 public:
  std::unique_ptr<SheetSink> open(const SheetSetup& setup) const override {
    return std::make_unique<PrinterSheetSink>(setup);
  }
};

}  // namespace mh::printing
