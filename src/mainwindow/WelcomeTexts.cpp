// Texts of the welcome page and its seven hot areas.
#include "WelcomeTexts.h"

#include <QStringList>

namespace mh::welcome {

namespace {

// A blank line between paragraphs in CRLF form. paragraphs, message and PageText all use it, so
// every text on the page breaks the same way.
const QString kPara = QStringLiteral("\r\n\r\n");

// Each part is decoded as UTF-8 and the parts are joined with kPara. For example {"a", "b"} gives
// "a\r\n\r\nb". String literals with no comma between them are merged by the compiler, so they
// form one paragraph, not two.
QString paragraphs(std::initializer_list<const char*> parts) {
  QStringList list;
  for (const char* p : parts) list << QString::fromUtf8(p);
  return list.join(kPara);
}

// Two lines one line-break apart, then a blank line, then the note: "first\r\nsecond\r\n\r\nnote".
QString message(const char* first, const char* second, const char* note) {
  return QString::fromUtf8(first) + QStringLiteral("\r\n") + QString::fromUtf8(second) + kPara +
         QString::fromUtf8(note);
}

}  // namespace

QString PageHeading() { return QStringLiteral("墨衡票印通"); }

// Same layout as message(): two lines, then a paragraph break before the closing sentence.
QString PageText() {
  return QStringLiteral("解放您的双手，让出具的票据更美！") + QStringLiteral("\r\n") +
         QStringLiteral("不仅如此，我们还为您自动生成各类实用的报表。最关键的是：生成什么样的报表，由您说了算！") + kPara +
         QStringLiteral("我们的软件适用于一切填空式表格、单据、证书，欢迎访问官网上传票据模板！");
}

// The switch names every enumerator. The trailing return only serves a value cast from an int
// outside the enum, which gets an empty heading.
QString HotAreaHeading(WelcomeHotArea area) {
  switch (area) {
    case WelcomeHotArea::BillCategories: return QStringLiteral("基础工作之1 - 设置票据所属大类");
    case WelcomeHotArea::BillTypes: return QStringLiteral("基础工作之2 - 设置具体票据");
    case WelcomeHotArea::PrintBlocks: return QStringLiteral("基础工作之3 - 设置票据打印字块");
    case WelcomeHotArea::RecordEntry: return QStringLiteral("日常应用 - 数据录入");
    case WelcomeHotArea::Query: return QStringLiteral("日常应用 - 数据查询");
    case WelcomeHotArea::PreviewAndPrint: return QStringLiteral("打印与报表 - 预览与打印");
    case WelcomeHotArea::Reports: return QStringLiteral("打印与报表 - 统计报表");
  }
  return QString();
}

// WelcomePage grows its text label to the tallest of these texts and PageText, so a longer text
// here makes that label taller.
QString HotAreaText(WelcomeHotArea area) {
  switch (area) {
    case WelcomeHotArea::BillCategories:
      // The second and third literals have no comma between them, so this text has two paragraphs.
      return paragraphs({"我在日常生活中会遇到各类单据，如发票类，银行支票类，销售类等等。",
                         "把各类单据进行梳理、归类、加上两位字符的代码(如A1、银甲、01等)，将帮助我们将它们管理得井然有序。"
                         "在软件中，设置票据的大类是第一步。设置好的大类，在日后也是可以修改的。"});
    case WelcomeHotArea::BillTypes:
      return paragraphs({"将上面所说的大类，进行进一步的细分，如银行支票大类是01，其中又分为工商银行的、农业银行的，"
                         "我们给它们取上不同的代码以区分，如P01代表工商银行、P02代表工商银行。"
                         "那么“01-P01”就代表工商银行支票、“01-P02”就代表农业银行支票。",
                         "这里的代码的位数、用什么符号都是由用户自己确定的，本软件不做限制。"});
    case WelcomeHotArea::PrintBlocks:
      return paragraphs({"票据中需要填写的部分，在本软件中我们把它叫做“字块”。如：支票中的“开具日期”、“收款人”。"
                         "为区分不同的“字块”，我们建议您给它们加上“助记词”，方便您记忆。",
                         "设置字块时，如临时有事，您可以保存后，下次接着来，即使日常输入了数据，还可以增加字块。"
                         "比起现实中的手写，更强悍的是，您可以设置某些字块只看不打印，这就为数据统计、录入提醒等提供了支撑。"});
    case WelcomeHotArea::RecordEntry:
      // Three paragraphs, one per literal.
      return paragraphs({"基础工作设定好后，就可以供永久使用了。日常录入的票据除可以打印外，软件还可保存了供日后查验和作为统计生成报表的依据。",
                         "这是我们平时最频繁的工作，它是在字块“锁定”状态下录入的。",
                         "录好一个字块，回车即可自动跳到下一字块。同时字块还记住您以往10次所录入的信息，您可快捷调用。"});
    case WelcomeHotArea::Query:
      return paragraphs({"随着时间的推移，您录入的数据无疑越来越多。一条一条地翻看，找一条记录就不容易了。"
                         "您利用我们的“查询”功能就可以很容易实现了。",
                         "对于您经常要查询的条件，您可以保存下来，日后直接调用即可。"});
    case WelcomeHotArea::PreviewAndPrint:
      return paragraphs({"这是您劳动成果的集中体现，您所看到的就是最终打印的！甚至，软件比您看到的更强悍，"
                         "她可以批量打印、连号打印，多份多联打印。",
                         "在打印前，为使您的打印机和本软件配对，建议您运行一次打印机设置向导！"});
    case WelcomeHotArea::Reports:
      return paragraphs({"不只是取代票据手写！我们更能为您提供随心所欲的各类报表，这些报表是由您自己自由设定的。"
                         "如“某时段、某客户回款报表”、“某业务员、某片区销量报表”、“某产品某时段平均单价、收入贡献报表”等等。",
                         "对于您经常使用的报表设置，您可以保存下来，日后直接调用即可。"});
  }
  return QString();
}

// Empty for BillCategories and BillTypes. WelcomePage::runHotArea sends those two to the wizard
// and never asks for their message.
QString HotAreaMessageTitle(WelcomeHotArea area) {
  switch (area) {
    case WelcomeHotArea::PrintBlocks: return QStringLiteral("添加字块");
    case WelcomeHotArea::RecordEntry: return QStringLiteral("票据录入");
    case WelcomeHotArea::Query: return QStringLiteral("自由查询");
    case WelcomeHotArea::PreviewAndPrint: return QStringLiteral("愉快打印");
    case WelcomeHotArea::Reports: return QStringLiteral("轻松报表");
    case WelcomeHotArea::BillCategories:
    case WelcomeHotArea::BillTypes:
      break;  // these two open the wizard instead of a message
  }
  return QString();
}

QString HotAreaMessage(WelcomeHotArea area) {
  switch (area) {
    case WelcomeHotArea::PrintBlocks:
      return message("点开左侧“全部已使用票据”选定一种票据后，点“解锁”，", "就可以随心所欲设置各种字块了。",
                     "注意：您可以为字块添加“自动方式(公式)”的哦！");
    case WelcomeHotArea::RecordEntry:
      return message("点开左侧“全部已使用票据”选定一种票据后，", "就可以进可以进行日常的票据录入了。",
                     "注意：可以随时预览打印、自由决定是否保存的！");
    case WelcomeHotArea::Query:
      return message("点开左侧“全部已使用票据”选定一种票据后，", "如已保存录入的票据，就可以进行“查询”了。",
                     "注意：“查询”条件组合可以保存的呢！");
    case WelcomeHotArea::PreviewAndPrint:
      // A single line, so it does not use message()'s two-lines-and-note layout.
      return QStringLiteral("点开左侧“全部已使用票据”选定一种票据后，可以随时“预览和打印”。");
    case WelcomeHotArea::Reports:
      return message("点开左侧“全部已使用票据”选定一种票据后，", "如已保存录入的票据，就可以进入“报表向导”了。",
                     "注意：“自定义的报表”可以保存的呢！");
    case WelcomeHotArea::BillCategories:
    case WelcomeHotArea::BillTypes:
      break;  // these two open the wizard instead of a message
  }
  return QString();
}

}  // namespace mh::welcome
