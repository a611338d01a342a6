#pragma once
// The borderless prompt NamePrompt shows: the blue two-line question over a
// gradient inside a light grey frame, a box for the name and 确定(&O) /
// 放弃(&A). A blank answer is refused and the prompt stays with the focus
// in the box; Esc gives up like 放弃(&A).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mh {

class NamePromptDialog : public QDialog {
  Q_OBJECT
 public:
  NamePromptDialog(const QString& question, const QString& offered, QWidget* parent = nullptr);

  // The trimmed answer once accepted.
  QString answer() const;

  QLabel* questionLabel = nullptr;
  QLineEdit* nameEdit = nullptr;
  QPushButton* okButton = nullptr;       // 确定(&O)
  QPushButton* abandonButton = nullptr;  // 放弃(&A)

 public slots:
  void accept() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace mh
