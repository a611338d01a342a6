#pragma once
// The batch-rename dialog: prefix, start number, step and suffix give the
// ticked files of the file list new names in series, copied into a new
// folder (copy mode, the default) or renamed where they are.
#include <QDialog>
#include <QList>

#include "BatchFileList.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mh::snapscale {

class BatchRenameDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BatchRenameDialog(QWidget* owner = nullptr);

  // The files to rename: the file list's folder and entries. The caller also
  // writes the ticked count into lblGS before showing the dialog.
  void setFiles(const QString& folder, const QList<BatchEntry>& entries);

  QLabel* lblGS = nullptr;       // number of ticked files
  QLineEdit* Text1 = nullptr;    // prefix
  QLineEdit* Text2 = nullptr;    // suffix
  QLineEdit* TxtStart = nullptr; // start number
  QLabel* PicQ = nullptr;        // help for the start number
  QComboBox* Combo1 = nullptr;   // step 1 to 9
  QLabel* lblEnd = nullptr;      // the last number
  QLabel* lblPre = nullptr;      // preview of the last new name
  QCheckBox* Check1 = nullptr;   // copy mode
  QPushButton* Command1 = nullptr;  // 确定
  QPushButton* Command2 = nullptr;  // 放弃

  int step() const;
  QString LastNumber() const;

 public Q_SLOTS:
  void UpdateRenamePreview();
  void PicQ_Click();
  void Command1_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshEnd();
  QString folder_;
  QList<BatchEntry> entries_;
};

}  // namespace mh::snapscale
