#pragma once
// The auto-mode overview "各字块自动方式列表": one read-only row per block
// with its number, mnemonic, auto-mode code and what the code's mode means.
#include <QDialog>
#include <QStringList>
#include <QVector>

class QTableWidget;

namespace mh {

class AutoModeOverviewDialog : public QDialog {
  Q_OBJECT
 public:
  // rows: number, mnemonic, code, explanation per block.
  explicit AutoModeOverviewDialog(const QVector<QStringList>& rows, QWidget* parent = nullptr);
  QTableWidget* modeGrid = nullptr;
};

}  // namespace mh
