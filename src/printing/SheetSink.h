#pragma once
// Where printed sheets go. The print routine asks for a painter per sheet and
// ends each sheet; the printer makes every sheet a print job of its own, a PDF
// a page of one file, an image sink one picture per sheet (tests).
#include <QImage>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <memory>

#include "common/Units.h"

class QPainter;
class QPdfWriter;
class QPrinter;

namespace mh::printing {

struct SheetSetup {
  QString printer;        // device name of an installed printer (printer sinks)
  int orientation = 1;    // 1 portrait, 2 landscape
  QSizeF paperMm;         // the bill's size (PDF pages and images)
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

// Hands the sheets on to a sink that lives longer than one print call (one
// PDF for several calls); the target must outlive this object.
class ForwardingSheetSink : public SheetSink {
 public:
  explicit ForwardingSheetSink(SheetSink& target) : target_(target) {}
  QString beginSheet(QPainter*& painter) override { return target_.beginSheet(painter); }
  QString endSheet() override { return target_.endSheet(); }
  Resolution resolution() const override { return target_.resolution(); }

 private:
  SheetSink& target_;
};

// One print job per sheet on an installed printer (a CUPS queue).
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

// Every sheet a page of one PDF file of the bill's size.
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

// Every sheet a white picture of the bill's size at a given resolution.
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
