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
  // writes the ticked count into tickedCountLabel before showing the dialog.
  void setFiles(const QString& folder, const QList<BatchEntry>& entries);

  QLabel* tickedCountLabel = nullptr;       // number of ticked files
  QLineEdit* prefixEdit = nullptr;    // prefix
  QLineEdit* suffixEdit = nullptr;    // suffix
  QLineEdit* startNumberEdit = nullptr; // start number
  QLabel* startNumberHelpLabel = nullptr;        // help for the start number
  QComboBox* stepCombo = nullptr;   // step 1 to 9
  QLabel* lastNumberLabel = nullptr;      // the last number
  QLabel* lastNamePreviewLabel = nullptr;      // preview of the last new name
  QCheckBox* copyModeCheckBox = nullptr;   // copy mode
  QPushButton* okButton = nullptr;  // 确定
  QPushButton* giveUpButton = nullptr;  // 放弃

  int step() const;
  QString lastNumber() const;

 public Q_SLOTS:
  void updateRenamePreview();
  void showStartNumberHelp();
  void renameFiles();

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
