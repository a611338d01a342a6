// Reading the bill types of the main database for the category tree.
#include "BillTypeRows.h"

#include "platform/DaoDatabase.h"

namespace mh {

QVector<BillTypeRow> ReadBillTypeRows(const QString& mainDbPath) {
  auto db = dao::Database::open(mainDbPath);
  QVector<BillTypeRow> rows;
  {
    dao::Recordset rs = db->query(QStringLiteral("SELECT * FROM zhong ORDER BY [票据代码], [ID]"));
    while (!rs.eof()) {
      rows.append(BillTypeRow{rs.text(1), rs.text(2)});
      rs.moveNext();
    }
  }
  db->close();
  return rows;
}

}  // namespace mh
