#pragma once
// The statistics preparation: the blocks with their statistic roles, which
// the user may change before the record database is built ("新") or given
// the columns of new blocks ("补"). A thin view: the caller reads roles()
// after an accepted exec().
#include <QDialog>
#include <QString>
#include <QVector>

#include "records/RecordDatabaseBuilder.h"

class QLabel;
class QTableWidget;

namespace mh {

class StatisticRolesDialog : public QDialog {
  Q_OBJECT

 public:
  struct Row {
    int block = 0;
    QString mnemonic;
    QChar role = u'0';
  };

  // rows: the blocks to list (in "补" only those without a column).
  StatisticRolesDialog(const QString& billCode, RecordDatabaseMode mode, QVector<Row> rows, QWidget* parent = nullptr);

  // The role list texts of this dialog: "0.非统计依据", "1.日期", "2.数字".
  static QStringList roleTexts();
  // Role chosen for a listed block, by list position.
  void setRole(int position, QChar role);
  QVector<Row> rows() const;

  // "确认": asks the confirmation question and accepts on Yes.
  void confirm();

 private:
  QTableWidget* grid_ = nullptr;
  QLabel* lblBu_ = nullptr;
  QVector<Row> rows_;
};

}  // namespace mh
