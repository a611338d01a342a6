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

class FrmPrtBat : public QDialog {
  Q_OBJECT
 public:
  FrmPrtBat(BatchPrintController& controller, QWidget* parent = nullptr);

  // Turns the dialog into the result sheet with one row per record.
  void showResults(const QVector<BatchResultRow>& rows);

  QTableWidget* FLX = nullptr;
  QLabel* lblTip = nullptr;
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QComboBox* cboDL = nullptr;
  QComboBox* CboFS = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

 public slots:
  void Command1_Click();
  void Command2_Click();
  void reject() override;

 private:
  BatchPrintController& controller_;
};

}  // namespace mh::printing
