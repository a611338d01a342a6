#pragma once
// Every sheet a page of one PDF file of the bill's size.
#include <memory>

#include "SheetSink.h"

class QPdfWriter;

namespace mh::printing {

class PdfSheetSink : public SheetSink {
 public:
  PdfSheetSink(const QString& path, const SheetSetup& setup, int dpi = 1200);
  ~PdfSheetSink() override;
  QString beginSheet(QPainter*& painter) override;
  QString endSheet() override;
  Resolution resolution() const override { return Resolution::uniform(dpi_); }
  // Ends the file; "" or why it could not be written.
  QString finish();
  int pages() const { return pages_; }

 private:
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  int dpi_;
  int pages_ = 0;
  bool open_ = false;
};

}  // namespace mh::printing
