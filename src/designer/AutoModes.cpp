// The auto modes a text block can be given in the designer: the items of the auto-mode list, which item shows a code,
// and what choosing an item makes of a block's code.
#include "AutoModes.h"

#include "billmodel/BillTemplate.h"

namespace mh {

// Each item's position must equal the int value of its AutoMode, because AutoModeListIndex returns
// int(mode) and AutoModeExplanation indexes this list with it: digit modes take 0..7, letters
// 8..14.
const QStringList& AutoModeItems() {
  static const QStringList items = {
      QStringLiteral("0.无自动"),           QStringLiteral("1.数字转金额大写"),
      QStringLiteral("2.数字除百转金额大写"), QStringLiteral("3.数字转大写"),
      QStringLiteral("4.数字转大写月份日期"), QStringLiteral("5.日期大写(含年月日)"),
      QStringLiteral("6.日期大写(不含年月日)"), QStringLiteral("7.大写转换为数字"),
      QStringLiteral("A.单一字块引用与计算"), QStringLiteral("B.多字块拼合与计算"),
      QStringLiteral("C.号码控制专用"),       QStringLiteral("D.多联式票据专用"),
      QStringLiteral("E.连续页码打印专用"),   QStringLiteral("F.照片(图片)专用"),
      QStringLiteral("G.电子签名专用")};
  return items;
}

const QStringList& StatRoleItems() {
  static const QStringList items = {QStringLiteral("0.非统计依据"), QStringLiteral("1.时间依据"),
                                    QStringLiteral("2.数量/金额依据")};
  return items;
}

// Unknown gives -1, which leaves no item of the list selected.
int AutoModeListIndex(AutoMode mode) { return mode == AutoMode::Unknown ? -1 : int(mode); }

// An empty code gives -1 before its mode is consulted.
int AutoModeListIndex(const AutoModeCode& code) { return code.text().isEmpty() ? -1 : AutoModeListIndex(code.mode()); }

QString AutoModeExplanation(const AutoModeCode& code) {
  // Index 0 ("0.无自动") never reaches the list lookup: a non-empty "0" code reads "未设置", and `index
  // > 0` turns an empty or unknown code into "".
  if (!code.text().isEmpty() && code.mode() == AutoMode::None) return QStringLiteral("未设置");
  const int index = AutoModeListIndex(code);
  return index > 0 ? AutoModeItems().at(index) : QString();
}

// Parts are joined without padding. At 9:05:07 with random 123456 the id is the yyyyMMdd date
// followed by "957123456".
QString MakePhotoId(const QDateTime& now, int random) {
  const QTime t = now.time();
  return now.date().toString(QStringLiteral("yyyyMMdd")) + QString::number(t.hour()) + QString::number(t.minute()) +
         QString::number(t.second()) + QString::number(random);
}

namespace {

// Another block than cur of mode, 0 = none.
int otherBlockWith(const BillTemplate& bill, int cur, AutoMode mode) {
  // Block numbers start at 1, so 0 can mean none; the lowest-numbered match is reported.
  for (int n = 1; n <= bill.count(); ++n) {
    if (n != cur && bill.block(n).mode() == mode) return n;
  }
  return 0;
}

}  // namespace

AutoModeChoice ChooseAutoMode(const BillTemplate& bill, int cur, AutoMode mode, const QString& numberValue,
                              const QString& photoId) {
  // A block that does not exist starts from "0/0", so a refused or ignored choice returns "0/0".
  const QString old = bill.hasBlock(cur) ? bill.block(cur).autoMode.text() : QStringLiteral("0/0");
  // The code starts as the old one with no refusal, so any branch that leaves it alone (refusal,
  // existing photo, signature) changes nothing.
  AutoModeChoice choice{old, QString()};
  const QString taken = QString::number(otherBlockWith(bill, cur, mode));
  const QChar letter = LetterOfAutoMode(mode);
  switch (mode) {
    case AutoMode::None: choice.code = QStringLiteral("0/0"); break;
    case AutoMode::NumberControl:
      if (taken != QLatin1String("0")) {
        choice.refusal = QStringLiteral("您已经将【字块") + taken + QStringLiteral("】指定为号码专用，无须重复指定！\r\n") +
                         QStringLiteral("控制号码为：") + numberValue;
      } else {
        choice.code = QStringLiteral("C/1/") + numberValue;
      }
      break;
    case AutoMode::PartName:
      if (taken != QLatin1String("0")) {
        choice.refusal = QStringLiteral("您已经将【字块") + taken +
                         QStringLiteral("】指定为多联的联次专用，无须重复指定！\r\n") + QStringLiteral("提示：") +
                         bill.firstPartName();
      } else {
        choice.code = QStringLiteral("D/1/") + bill.firstPartName();
      }
      break;
    case AutoMode::PageNumber:
      if (taken != QLatin1String("0")) {
        choice.refusal =
            QStringLiteral("您已经将【字块") + taken + QStringLiteral("】指定为连续页码打印专用，无须重复指定！");
      } else {
        choice.code = QStringLiteral("E/1/");
      }
      break;
    case AutoMode::Photo:
      if (!(bill.hasBlock(cur) && bill.block(cur).isPhoto())) choice.code = QStringLiteral("F/1/") + photoId;
      break;
    case AutoMode::Signature: break;
    default:
      // A derived mode keeps its source while the letter stays.
      choice.code = bill.hasBlock(cur) && bill.block(cur).mode() == mode ? QString(letter) + QLatin1Char('/') + old.mid(2)
                                                                          : QString(letter) + QStringLiteral("/0");
      break;
  }
  return choice;
}

}  // namespace mh
