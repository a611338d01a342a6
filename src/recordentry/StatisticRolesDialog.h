#pragma once
// The statistics preparation: the blocks with their statistic roles, which
// the user may change before the record database is built ("新") or given
// the columns of new blocks ("补"). Each confirmation hands the roles to the
// build; the dialog closes once it succeeds and stays open, with the reason
// shown, when it fails.
#include <QDialog>
#include <QString>
#include <QVector>

#include "records/RecordDatabaseBuilder.h"
#include "records/StatisticRolesBuild.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace mh {

class StatisticRolesDialog : public QDialog {
  Q_OBJECT

 public:
  struct Row {
    int block = 0;
    QString mnemonic;
    StatisticRole role = StatisticRole::None;
  };

  // blocks: every block of the bill; in "补" only those after the record
  // database's existingColumns block columns are listed. build (null = none)
  // gets the roles of every block, the listed ones as chosen, and must
  // outlive the dialog.
  StatisticRolesDialog(const QString& billCode, RecordDatabaseMode mode, const QVector<Row>& blocks,
                       int existingColumns, StatisticRolesBuild* build, QWidget* parent = nullptr);

  // The role list texts of this dialog: "0.非统计依据", "1.日期", "2.数字".
  static QStringList roleTexts();
  // Role chosen for a listed block, by list position.
  void setRole(int position, StatisticRole role);
  QVector<Row> rows() const;
  // roles[blockIndexOf(n)] = the role of block n: the listed blocks' as
  // chosen, the others' as they came.
  QVector<StatisticRole> chosenRoles() const;

  // "确认": asks the confirmation question; on Yes runs the build and
  // accepts once it succeeds.
  void confirm();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The one role picker floats over the role cell of row `row` and shows
  // its role; it remembers the row and its offset from the first row shown.
  void placePicker(int row);
  // The grid scrolled: the picker stays where it is on the screen and
  // stands for the row now under it.
  void followScroll();
  void showRole(int row);

  StatisticRolesBuild* build_;
  QComboBox* picker_ = nullptr;
  int pickerRow_ = -1;
  int pickerOffset_ = 0;
  bool placedOnce_ = false;
  QVector<StatisticRole> presetRoles_;
  QTableWidget* roleGrid_ = nullptr;
  QLabel* modeLabel_ = nullptr;
  QVector<Row> rows_;
};

}  // namespace mh
