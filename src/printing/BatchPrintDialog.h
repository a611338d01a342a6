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
};

}  // namespace mh::printing
