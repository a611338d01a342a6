#pragma once
// The progress dialog of a batch: which entry is being analysed, a bar with
// its percentage, and "取消". The batch reads cancelButton's enabled state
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
  // picture: the batch button's picture, stretched over batchPicture (none: batchPicture stays
  // empty).
  explicit BatchProgressDialog(const QPixmap& picture = {}, QWidget* owner = nullptr);

  QLabel* batchPicture = nullptr;
  QLabel* entryLabel = nullptr;
  QFrame* progressBarGroup = nullptr;  // the bar's frame
  QLabel* progressBarLabel = nullptr;   // the bar
  QFrame* separatorLine = nullptr;
  QPushButton* cancelButton = nullptr;

  // Entry position (1-based) of count is taken up: "正在分析(j/n)" and its
  // name, the percentage and the bar's width.
  void showProgress(int position, int count, const QString& name);

 public Q_SLOTS:
  void cancel();
  // No control box: the dialog goes when the batch ends, never by Escape.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace mh::snapscale
