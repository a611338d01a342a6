#pragma once
// What the program remembers per printer in Set.ini (a section named by the
// printer's device name exactly as the system reports it) and which printer
// was chosen last ([公共参数] 默认打印机). The print dialog writes these, the
// print routine, the batch dialog and the calibration wizard read them.
#include <QString>
#include <QStringList>

namespace mh::printing {

inline constexpr const char* kCommonSection = "公共参数";
inline constexpr const char* kDefaultPrinterKey = "默认打印机";
inline constexpr const char* kOffsetLeftKey = "偏移量左";
inline constexpr const char* kOffsetTopKey = "偏移量上";
inline constexpr const char* kBackgroundKey = "打印背景图";
inline constexpr const char* kOrientationKey = "纸张方向";

// True for a decimal number such as "15", "-2.5", ".5"; false for "", "-",
// ".", "1-2", letters.
bool IsNumberText(const QString& text);

// A stored offset counts tenths of a millimetre: "15" shifts the print by
// 1.5 mm. Text that is empty or not a number shifts nothing.
double OffsetMillimetres(const QString& stored);

// Decimal text of a number without thousands separators or a leading blank,
// at most six decimals and no trailing zeros: -42, -44.5.
QString DecimalText(double value);

struct PrinterSettings {
  QString offsetLeft;      // as stored, may be "" or not a number
  QString offsetTop;
  bool printBackground = false;  // 打印背景图 = "1"
  bool turned = false;           // 纸张方向 = "2" (the box "纸张方向为纵向")

  static PrinterSettings read(const QString& deviceName);
};

// The list position preselected among names: the last whose device name
// equals 默认打印机 exactly (case counts), else 0; -1 for an empty list.
int PreselectedPrinter(const QStringList& names);
void StoreDefaultPrinter(const QString& deviceName);

// Paper orientation as the print routine hands it to the printer: 2 when the
// paper is turned ("纸张方向为纵向" ticked, or a batch's "纵向"), else 1.
int PaperOrientation(bool turned);

}  // namespace mh::printing
