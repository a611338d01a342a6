// The faces the first bill type opened is written in, loaded ahead so its first text costs no font look-up.
#include "TextFacesPreload.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "billmodel/BlockTextPainter.h"
#include "billmodel/TemplateBlock.h"

namespace mh {

void PreloadTextFaces() {
  // Han, Latin letters, digits and the marks of amounts and dates: the
  // scripts records are written in.
  const QString sample = QStringLiteral("客户名称金额日期票据 0123456789-.,:/ABCxyz");
  QImage scratch(480, 40, QImage::Format_RGB32);
  QPainter painter(&scratch);
  // A header measures its captions in bold (a highlighted section must not
  // grow), and draws them in its own font.
  QFont boldHeader = QApplication::font("QHeaderView");
  boldHeader.setBold(true);
  for (const QFont& font : {QApplication::font("QTableView"), QApplication::font("QHeaderView"), boldHeader,
                            BlockFont(TemplateBlock())}) {
    painter.setFont(font);
    painter.drawText(QPointF(0, 30), sample);
  }
}

}  // namespace mh
