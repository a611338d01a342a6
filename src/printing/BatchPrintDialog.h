#pragma once
// The batch-print dialog: a view over BatchPrintController, first as the
// parameter view (range, parts, copies), then as the result sheet.
#include <QDialog>
#include <QVector>

#include "BatchPrintController.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace mh::printing {

class BatchPrintDialog : public QDialog {
  Q_OBJECT
 public:
  BatchPrintDialog(BatchPrintController& controller, QWidget* parent = nullptr);

  // Turns the dialog into the result sheet with one row per record.
  void showResults(const QVector<BatchResultRow>& rows);

  // The modal run; "否" to the start's question runs it again, so it ends
  // only with a start, a cancel or the result sheet's "确定".
  int exec() override;

  QTableWidget* batchGrid = nullptr;
  QLabel* tipLabel = nullptr;
  QComboBox* firstRecordCombo = nullptr;
  QComboBox* lastRecordCombo = nullptr;
  QComboBox* partCombo = nullptr;
  QComboBox* copiesCombo = nullptr;
  QPushButton* startButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* okButton = nullptr;

 public slots:
  void startClicked();
  void cancelClicked();
  void reject() override;

 private:
  BatchPrintController& controller_;
  bool showAgain_ = false;  // the user answered "否": back into the dialog
};

}  // namespace mh::printing
