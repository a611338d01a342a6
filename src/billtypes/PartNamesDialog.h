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

class PartNamesDialog : public QDialog {
  Q_OBJECT
 public:
  // The editor must be prepared and outlive the dialog.
  explicit PartNamesDialog(PartNameEditor& editor, QWidget* parent = nullptr);

  std::array<QLabel*, kMaxParts> partLabels{};
  std::array<QLineEdit*, kMaxParts> partNameEdits{};
  QPushButton* confirmButton = nullptr;  // 确定修改
  QPushButton* singlePartButton = nullptr;  // 改为无联次
  QPushButton* keepButton = nullptr;  // 不改变

 public slots:
  void confirm();
  void keep();
  void makeSinglePart();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PartNameEditor& editor_;
};

}  // namespace mh::billtypes
