#pragma once
// A scratch program folder (for Set.ini), a fixed list of installed printers,
// scripted dialogs and a small bill type, for the printing tests.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "../support/TempFolder.h"
#include "common/IniSettings.h"
#include "billmodel/OpenBill.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"
#include "printing/InstalledPrinters.h"
#include "printing/PrintRoutine.h"
#include "printing/SheetRenderer.h"

namespace printtest {

// Stands for the print dialog in a routine test: fills choice for the
// preview shown; false = closed without printing.
using ChooseInPrintDialog =
    std::function<bool(const mh::printing::SheetContent& preview, mh::printing::PrintChoice& choice)>;

// The shown record through the routine's two steps, as the printing session
// takes them, with choose in the print dialog's place.
inline mh::printing::PrintOutcome printShownRecord(mh::printing::PrintRoutine& routine,
                                                   const ChooseInPrintDialog& choose) {
  const mh::printing::PrintRoutine::PreparedShownRecord prepared = routine.prepareShownRecord();
  if (prepared.refusal) return *prepared.refusal;
  mh::printing::PrintChoice choice;
  if (!choose || !choose(prepared.sheet, choice)) return mh::printing::PrintOutcome::notPrinted(0);
  return routine.printShownRecord(prepared.sheet, choice);
}

inline mh::TemplateBlock textBlock(double left, double top, double width, double height,
                                   const QString& mode = QStringLiteral("0/0")) {
  mh::TemplateBlock b;
  b.setRectMm(QRectF(left, top, width, height));
  b.autoMode = mode;
  b.fontPoints = 12;
  return b;
}

// The bounding box of the dark ink of an image, in pixels; null when none.
inline QRect inkBox(const QImage& image, const QRect& within = QRect()) {
  const QRect area = within.isNull() ? image.rect() : within.intersected(image.rect());
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(line[x]) < 128) {
        left = qMin(left, x), right = qMax(right, x);
        top = qMin(top, y), bottom = qMax(bottom, y);
      }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The ink rectangle in millimetres of a sheet drawn at ten pixels a
// millimetre: a pixel counts as ink when more than half of it is covered, so
// each edge is read to within 0.05 mm.
inline QRectF inkMm(const QImage& sheet, const QRectF& withinMm) {
  const QRect px = inkBox(sheet, QRectF(withinMm.topLeft() * 10, withinMm.size() * 10).toRect());
  if (px.isNull()) return {};
  return QRectF(px.left() / 10.0, px.top() / 10.0, px.width() / 10.0, px.height() / 10.0);
}

// Something printed: where to look for its ink and where the ink must lie,
// both in millimetres, the latter worked out by hand.
struct InkItem {
  QRectF within, want;
  const char* name;
};

// Each ink edge of every item within 0.1 mm of its millimetres moved by
// offsetMm; inkIn gives the ink rectangle (mm) within a rectangle (mm) of the
// printed sheet.
inline void expectInkAt(const std::function<QRectF(const QRectF&)>& inkIn, const std::vector<InkItem>& items,
                        QPointF offsetMm, const char* what) {
  for (const InkItem& item : items) {
    const QRectF ink = inkIn(item.within.translated(offsetMm));
    ASSERT_FALSE(ink.isNull()) << what << ' ' << item.name;
    const QRectF want = item.want.translated(offsetMm);
    EXPECT_NEAR(ink.left(), want.left(), 0.1) << what << ' ' << item.name;
    EXPECT_NEAR(ink.right(), want.right(), 0.1) << what << ' ' << item.name;
    EXPECT_NEAR(ink.top(), want.top(), 0.1) << what << ' ' << item.name;
    EXPECT_NEAR(ink.bottom(), want.bottom(), 0.1) << what << ' ' << item.name;
  }
}

inline bool hasRed(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
    }
  return false;
}

class PrintingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    mh::paths::setProgramFolder(folder.path());
    mh::printing::SetInstalledPrintersForTesting(QStringList{QStringLiteral("Office-Laser"),
                                                              QStringLiteral("Dot-Matrix")});
    bill.locked = true;
    bill.tpl.code = QStringLiteral("01-1");
    bill.tpl.paperWidth = mh::Distance::fromMm(120);
    bill.tpl.paperHeight = mh::Distance::fromMm(80);
  }
  void TearDown() override { mh::printing::SetInstalledPrintersForTesting(std::nullopt); }

  void setIni(const QString& section, const QString& key, const QString& value) {
    mh::WriteIniValue(section, key, value);
  }
  QString ini(const QString& section, const QString& key) { return mh::ReadIniValue(section, key); }

  // One white sheet of the bill drawn by the renderer at dpi.
  QImage renderSheet(const mh::printing::SheetContent& content, double dpi = 254) {
    const mh::Resolution res = mh::Resolution::uniform(dpi);
    QImage image(int(bill.tpl.paperWidth.pixelsX(res)) + 1, int(bill.tpl.paperHeight.pixelsY(res)) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    mh::printing::SheetRenderer renderer(bill.tpl);
    renderer.draw(painter, res, content);
    return image;
  }

  TempFolder folder;
  mh::DialogScript dialogs;
  mh::OpenBill bill;
};

}  // namespace printtest
