#pragma once
// The saved query conditions of a bill type: table tj of its record
// database, one row per stored condition. Rows keep the choices (block,
// operator, connector, delimiter code, value) as text, not the condition
// text; every value is bound. Names are not unique: storing a name twice
// adds a second row, and deleting a name removes every row of it.
#include <QString>
#include <QStringList>
#include <optional>

namespace mh {

// One row of tj as text; a null QString stands for a Null column (a
// condition that takes no part). Index 0..2 = conditions 1..3.
struct SavedConditionRow {
  QString name;              // 条件名
  QString field[3];          // 字段1, 字段3, 字段5: block number
  QString op[3];             // 关系2, 关系4, 关系6
  QString join[2];           // 并或1, 并或2
  QString delimiterCode[3];  // 前后缀1..3: "0" quote, "1" "#", "2" none
  QString value[3];          // 文本1..3
  // Conditions taking part: 1, 2 or 3 (condition 2 when field[1] is set,
  // condition 3 when field[2] is set as well).
  int conditionCount() const;
};

class SavedConditionStore {
 public:
  explicit SavedConditionStore(QString recordDatabasePath);

  // False before the bill type's first record is saved.
  bool exists() const;
  // The names of every row in storing order, a name stored twice twice; an
  // empty list without a record database. Throws dao::Error.
  QStringList names() const;
  // The first row of that name; nullopt when there is none. Throws dao::Error.
  std::optional<SavedConditionRow> load(const QString& name) const;
  // Adds a row; the columns of conditions that take no part stay Null.
  // Throws dao::Error (also when there is no record database).
  void save(const SavedConditionRow& row) const;
  // Deletes every row of that name; returns the rows deleted. Throws dao::Error.
  int remove(const QString& name) const;

 private:
  QString path_;
};

}  // namespace mh
