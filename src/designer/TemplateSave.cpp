// The designer's template save: its refusals, the source of every derived block, then every block in one transaction.
#include "TemplateSave.h"

#include "AutoModes.h"
#include "DesignerViewHost.h"
#include "FormulaSourceController.h"
#include "common/MainDatabasePath.h"
#include "billmodel/BillTemplateStore.h"
#include "billmodel/OpenBill.h"
#include "platform/Dialogs.h"

namespace mh {

void TemplateSave::askBlockSource(int i) {
  BillTemplate& t = bill_.tpl;
  QStringList mnemonics;
  // Mnemonics are gathered for blocks 1 to n in order, the whole template's, for the source
  // question.
  for (int j = 1; j <= t.count(); ++j) mnemonics << t.block(j).mnemonic;
  const AutoModeCode& code = t.block(i).autoMode;
  FormulaSourceController source;
  source.prepare(i, code.text(), mnemonics, AutoModeItems().value(AutoModeListIndex(code.modeIgnoringCase())));
  host_.askFormulaSource(source);
  // An undecided answer leaves the block's auto mode as it was.
  if (source.decided()) t.block(i).autoMode = source.code();
}

bool TemplateSave::write(bool blocksChanged) {
  BillTemplate& t = bill_.tpl;
  // A closed bill is refused silently; the refusals below each tell why in a box, and are checked
  // in this order.
  if (!bill_.isOpen()) return false;
  if (!blocksChanged) {
    dialogs().warn(t.code + QStringLiteral("此票据的各打印要素没有发生任何改变，不需要保存！"));
    return false;
  }
  const QString number = bill_.numberControl.value;
  if (!number.isEmpty() && t.blockWithMode(AutoMode::NumberControl) == 0) {
    dialogs().warn(QStringLiteral("当前票据【") + t.code + QStringLiteral("】已经启用了号码控制") + number +
                   QStringLiteral("，您至少得添加一个号码专用字块！\r\n方法是：在属性中的“自动方式”点选“C.号码控制专用”"));
    return false;
  }
  // firstPartName is empty unless the template has at least two part names, so a single part needs
  // no part block.
  const QString part = t.firstPartName();
  if (!part.isEmpty() && t.blockWithMode(AutoMode::PartName) == 0) {
    dialogs().warn(QStringLiteral("当前票据【") + t.code + QStringLiteral("】已经启用了多联控制") + part +
                   QStringLiteral("，您至少得添加一个多联式专用字块！\r\n方法是：在属性中的“自动方式”点选“D.多联式控制专用”"));
    return false;
  }
  // When the host keeps sources, only derived blocks whose code does not compute are asked;
  // otherwise every derived block is.
  const bool keepSources = host_.saveWithoutSourceChoice();
  for (int i = 1; i <= t.count(); ++i) {
    const AutoModeCode& code = t.block(i).autoMode;
    if (IsDerivedAutoMode(code.modeIgnoringCase()) && (!code.computes() || !keepSources)) askBlockSource(i);
  }
  // The questions come first, so their answers go into the blocks this writes.
  const QStringList errors = BillTemplateStore(MainDatabasePath()).saveBlocks(t);
  if (!errors.isEmpty()) {
    // Nothing was written: the template stays marked unsaved.
    dialogs().error(QStringLiteral("\r\n") + errors.join(QStringLiteral("\r\n")));
    return false;
  }
  return true;
}

void TemplateSave::tellSaved() const {
  // The count is the template's number of blocks, and the template's code is the box's title.
  dialogs().info(QStringLiteral("已经成功保存了") + QString::number(bill_.tpl.count()) + QStringLiteral("个字块信息"),
                 bill_.tpl.code);
}

}  // namespace mh
