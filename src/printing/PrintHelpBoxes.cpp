// The two help boxes of the print and batch dialogs: which printers suit which paper, and how many parts of a multi-
// part bill to print.
#include "PrintHelpBoxes.h"

#include <QStringList>

#include "platform/Dialogs.h"

namespace mh::printing {

// The lines are joined with CRLF; each empty QString becomes a blank line. The second argument is
// the box's title.
void ShowPrinterHelp() {
  dialogs().info(QStringList{QStringLiteral("我们的软件对打印机没有要求，支持市面各种打印机，常见的有："), QString(),
                             QStringLiteral("1.【激光/喷墨打印机】适用于套打支票，不适用打印带孔连续纸张以及较薄纸张的票据；"),
                             QStringLiteral("2.【针式打印机】分两种："),
                             QStringLiteral("  2.1平推针式__使用于打印复写纸张的需求以及打印连续纸张票据，当然也可打印支票；"),
                             QStringLiteral("  2.2滚筒针式__由于不好控制进纸，一般仅用于打印连续纸张票据；"), QString(),
                             QStringLiteral("3.【存折打印机】价格贵，但是它可自动识别进纸方式，可以打印支票，复习纸张票据等。")}
                     .join(QStringLiteral("\r\n")),
                 QStringLiteral("【关于打印机的知识】"));
}

// The two sets of steps, for multi-part paper on a dot-matrix printer and for other cases, are
// split by blank lines, with the help button's question as the title.
void ShowPartsHelp() {
  dialogs().info(QStringList{QStringLiteral("有很多单据往往是一式几联的，如“销货单”、“收据”等。"), QString(),
                             QStringLiteral("如果您有针式打印机，且纸张是一式多联的，您需要："),
                             QStringLiteral("1.选中“多联式专用”字块的“不需要打印”属性前的钩；"),
                             QStringLiteral("2.去除“打印背景图”前面的钩；"), QStringLiteral("3.在此选择“打印第一联”！"),
                             QString(), QStringLiteral("如果您没有针对打印机，或没有一式多联的纸张，您需要："),
                             QStringLiteral("1.去除“多联式专用”字块的“不需要打印”属性前的钩；"),
                             QStringLiteral("2.选中“打印背景图”前面的钩；"), QStringLiteral("3.在此选择“打印全部联次”！")}
                     .join(QStringLiteral("\r\n")),
                 QStringLiteral("多联式究竟要打印几份？"));
}

}  // namespace mh::printing
