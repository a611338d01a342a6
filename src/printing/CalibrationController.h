#pragma once
// The two-step calibration wizard (CalibrationWizard) without its windows.
// Step 1 prints a test pattern whose centre lies at known nominal distances
// from the printable corner; the user measures where it landed and types it
// into step 2; the printer's offsets become nominal minus measured. All
// distances are in tenths of a millimetre, as the stored offsets.
#include <QImage>
#include <QString>
#include <QStringList>

#include "SheetSinkFactory.h"

class QPainter;

namespace mh::printing {

class CalibrationController {
 public:
  // Step 1 loading: printers, 默认打印机 preselected.
  void loadStep1();
  const QStringList& printers() const { return printers_; }
  int step1Printer() const { return printer1_; }
  void chooseStep1Printer(int index);
  // Preset to the drawn pattern's centre (its half width and half height).
  QString nominalLeft = presetLeft();
  QString nominalTop = presetTop();
  bool nextEnabled() const { return nextEnabled_; }

  // "打印": the test pattern on the chosen printer, one sheet. Enables "下一步"
  // whatever happens; a failure is shown ("出错了：").
  void testPrint(const SheetSinkFactory& sinks);

  // "下一步": false (after the warning) while a nominal distance is missing
  // or no number. focus tells which box wants the focus (1 or 2).
  bool next(int* focus = nullptr);

  // Step 2 loading, once: takes step 1's printer choice.
  void loadStep2();
  bool step2Loaded() const { return step2Loaded_; }
  int step2Printer() const { return printer2_; }
  void chooseStep2Printer(int index);
  QString measuredLeft;
  QString measuredTop;

  // "完成": false while a measured distance is missing or no number;
  // otherwise stores the offsets under step 2's printer, reports them and
  // returns true (both steps close).
  bool finish(int* focus = nullptr);
  QString storedLeft() const { return storedLeft_; }
  QString storedTop() const { return storedTop_; }

  // Unloading a step (cancel, close label): it loads afresh next time.
  void unloadStep1() {
    loadedStep1_ = false;
    nextEnabled_ = false;
    nominalLeft = presetLeft();
    nominalTop = presetTop();
  }
  void unloadStep2() {
    step2Loaded_ = false;
    measuredLeft.clear();
    measuredTop.clear();
  }
  bool step1Loaded() const { return loadedStep1_; }

  // Key filter of the four distance boxes: digits and one ".".
  static bool acceptsDistanceKey(const QString& current, QChar key);

  // The pattern's centre from its top-left corner in tenths of a
  // millimetre, as the distance boxes take it.
  static QString presetLeft();
  static QString presetTop();
  // The test pattern as the window shows it: drawn by the sheet renderer
  // into a picture at dpi, at its size on paper.
  static QImage testPatternPicture(double dpi = 96);
  // The pattern in the step's window: the whole pattern in a picture of
  // 155 x 59 pixels, the size its caption "像素：155*59 pix" names, with the
  // centre marked by two red lines.
  static QImage windowTestPattern();

 private:
  QStringList printers_;
  int printer1_ = -1;
  int printer2_ = -1;
  bool nextEnabled_ = false;
  bool step2Loaded_ = false;
  bool loadedStep1_ = false;
  QString storedLeft_, storedTop_;
};

}  // namespace mh::printing
