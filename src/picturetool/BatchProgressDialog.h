#pragma once
// The progress dialog of a batch: which entry is being analysed, a bar with
// its percentage, and "取消". The batch reads CmdCancel's enabled state
// before each entry; a pressed "取消" stops it before the next one.
#include <QDialog>
#include <QPixmap>

class QFrame;
class QLabel;
class QPushButton;

namespace mh::snapscale {

class BatchProgressDialog : public QDialog {
  Q_OBJECT
 public:
  // picture: the batch button's picture, stretched over Pic (none: Pic stays
  // empty).
  explicit BatchProgressDialog(const QPixmap& picture = {}, QWidget* owner = nullptr);

  QLabel* Pic = nullptr;
  QLabel* Lbltip = nullptr;
  QFrame* PicK = nullptr;  // the bar's frame
  QLabel* LbL = nullptr;   // the bar
  QFrame* Line1 = nullptr;
  QPushButton* CmdCancel = nullptr;

  // Entry position (1-based) of count is taken up: "正在分析(j/n)" and its
  // name, the percentage and the bar's width.
  void showProgress(int position, int count, const QString& name);

 public Q_SLOTS:
  void CmdCancel_Click();
  // No control box: the dialog goes when the batch ends, never by Escape.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace mh::snapscale
