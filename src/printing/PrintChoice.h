#pragma once
// What the print dialog or the batch-print dialog hands the print routine.
#include <QString>
#include <QStringList>

#include "Watermark.h"

namespace mh::printing {

struct PrintChoice {
  QString printer;             // device name as listed; "" = nothing to print
  QString offsetLeft;          // offset texts as the boxes show them (tenths of a millimetre)
  QString offsetTop;
  int copies = 1;
  QStringList partItems;       // the part list; position 0 = all parts
  int partIndex = 0;
  bool turned = false;         // "纸张方向为纵向" / "纵向": orientation 2
  bool background = false;     // print the background picture
  Watermark watermark;
  // Interactive printing: the first page number of continuous page numbers,
  // as the page-number dialog gave it or as the last print left it; "" = none.
  QString startPageNo;
};

}  // namespace mh::printing
