// The designer: choosing a block's auto mode (a signature asks its owner's
// password first) and the overview of every block's mode.
#include "DesignerController.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QRandomGenerator>

#include "AttributePanel.h"
#include "AutoModes.h"
#include "BlockView.h"
#include "billmodel/OpenBill.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

namespace mh {

void DesignerController::chooseAutoMode(int index) {
  if (!editable() || index < 0 || index >= AutoModeItems().size()) return;
  const int n = currentBlock_;
  TemplateBlock& b = bill_.tpl.block(n);
  const AutoMode mode = AutoModeOfLetter(AutoModeItems().at(index).at(0));
  auto showOldMode = [&] {
    fillingPanel_ = true;
    panel().autoModeCombo->setCurrentIndex(AutoModeListIndex(b.autoMode));
    fillingPanel_ = false;
  };
  const bool wasPhoto = b.isPhoto();
  // The boxes keep the numbers they have now, whatever the block becomes.
  bill_.tpl.numberPhotoBoxes();
  if (mode == AutoMode::Signature) {
    QString name;
    if (!host_.verifyOperator(QStringLiteral("*插入谁的电子签名，请其本人输入密码"), name)) {
      // The block keeps its mode; the choice still counts as a change.
      showOldMode();
      markDirty();
      return;
    }
    b.autoMode = QStringLiteral("G/1/") + name;
    b.defaultText = name;
    if (BlockView* v = canvas_.blockView(n)) v->setText(name);
    fillingPanel_ = true;
    panel().defaultTextEdit->setText(name);
    fillingPanel_ = false;
    view_.canvas->setFocus();
    dialogs().info(QStringLiteral("电子签名已经设置，改变字块的大小即等同于改变签名图的显示(打印)尺寸。\r\n"
                                  "您可以通过“预览打印”查看效果！"));
  } else {
    const QString photoId = MakePhotoId(QDateTime::currentDateTime(), QRandomGenerator::global()->bounded(100000, 1000000));
    const AutoModeChoice choice = ChooseAutoMode(bill_.tpl, n, mode, bill_.numberControl.value, photoId);
    if (!choice.refusal.isEmpty()) {
      // The block keeps its mode; the list shows it again.
      showOldMode();
      dialogs().warn(choice.refusal);
      return;
    }
    b.autoMode = choice.code;
  }
  if (wasPhoto != b.isPhoto() || b.isPhoto()) {
    bill_.tpl.numberPhotoBoxes();
    canvas_.syncPhotoBoxes();
    host_.photoBoxesChanged();
  }
  host_.setPanelText(StatusPanel::Mode, QStringLiteral("自动方式") + b.autoMode.text());
  markDirty();
}

void DesignerController::showAutoModeOverview() {
  QVector<QStringList> rows;
  for (int n = 1; n <= bill_.tpl.count(); ++n) {
    const TemplateBlock& b = bill_.tpl.block(n);
    rows.append({QString::number(n), b.mnemonic, b.autoMode.text(), AutoModeExplanation(b.autoMode)});
  }
  host_.showAutoModeOverview(rows);
}

}  // namespace mh
