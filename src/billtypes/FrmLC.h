#pragma once
// The part-name editor: six boxes for the names of a multi-part bill and
// three buttons that settle the result. A thin view over PartNameEditor.
#include <QDialog>
#include <array>

#include "PartNameEditor.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace mh::billtypes {

class FrmLC : public QDialog {
  Q_OBJECT
 public:
  // The editor must be prepared and outlive the dialog.
  explicit FrmLC(PartNameEditor& editor, QWidget* parent = nullptr);

  std::array<QLabel*, kMaxParts> lbl{};
  std::array<QLineEdit*, kMaxParts> Txt{};
  QPushButton* Command1 = nullptr;  // 确定修改
  QPushButton* Command3 = nullptr;  // 改为无联次
  QPushButton* Command2 = nullptr;  // 不改变

 public slots:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PartNameEditor& editor_;
};

}  // namespace mh::billtypes
