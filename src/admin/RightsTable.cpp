// The rights table canshu, read and written by column position: 0 ID, 1 动作名称, 2 ID2, 3 OpenSeal, 4 RightsRemark.
#include "RightsTable.h"

#include <QFile>

#include "Digests.h"
#include "SystemRandom.h"
#include "platform/Gbk.h"
#include "platform/PathRules.h"

namespace mh::admin {

bool IsRowOpen(const QString& id2, const QString& openSeal) {
  return !id2.isEmpty() && openSeal == ParamDigest(id2);
}

bool IsActionUnprotected(dao::Database& db, const QString& action) {
  // ORDER BY ID makes the lowest ID the first row, so when an action has several rows only that
  // one decides.
  auto rs = db.query(QStringLiteral("SELECT * FROM canshu WHERE [动作名称]=? ORDER BY [ID]"), {action});
  if (rs.eof()) return false;
  return IsRowOpen(rs.text(2), rs.text(3));
}

bool IsLoginWaived(dao::Database& db) {
  return IsActionUnprotected(db, QString::fromUtf8(kLoginWaiverAction));
}

QString NewRightsRowId(dao::Database& db) {
  // Draws until a value no row carries comes up; each try costs one count query.
  for (;;) {
    const QString id2 = QString::number(SystemRandomBetween(1000000, 9999999));
    const QVariant taken = db.scalar(QStringLiteral("SELECT COUNT(*) FROM canshu WHERE [ID2]=?"), {id2});
    if (taken.toLongLong() == 0) return id2;
  }
}

int RemoveDuplicateRightsRows(dao::Database& db) {
  // The first subquery picks ID2s held by more than one row, the second keeps the lowest ID of
  // each such group: IDs 4, 7 and 9 sharing one ID2 lose 7 and 9.
  return db.execute(QStringLiteral(
      "DELETE FROM canshu WHERE [ID2] IN (SELECT [ID2] FROM canshu GROUP BY [ID2] HAVING COUNT([ID2]) > 1)"
      " AND [ID] NOT IN (SELECT MIN([ID]) FROM canshu GROUP BY [ID2] HAVING COUNT([ID2]) > 1)"));
}

void WriteRightsRow(dao::Database& db, const QString& action, bool reserved, const QString& remark) {
  // A new ID2 on every write, with the seal computed from that same value, so an open row always
  // seals its own ID2.
  const QString id2 = NewRightsRowId(db);
  const QString seal = reserved ? QStringLiteral("N") : ParamDigest(id2);
  auto rs = db.query(QStringLiteral("SELECT * FROM canshu WHERE [动作名称]=? ORDER BY [ID]"), {action});
  if (rs.eof()) {
    rs.close();
    db.execute(QStringLiteral("INSERT INTO canshu ([动作名称],[ID2],[OpenSeal],[RightsRemark]) VALUES (?,?,?,?)"),
               {action, id2, seal, remark});
  } else {
    // Only the lowest-ID row is updated; later rows for the same action keep their values, and
    // IsActionUnprotected never reads them.
    const qint64 id = rs.value(0).toLongLong();
    rs.close();
    db.execute(QStringLiteral("UPDATE canshu SET [动作名称]=?,[ID2]=?,[OpenSeal]=?,[RightsRemark]=? WHERE [ID]=?"),
               {action, id2, seal, remark, id});
  }
}

std::optional<QStringList> ReadReservableActions(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QStringList actions;
  // Split on '\n' only; the '\r' of a CRLF line is removed by trimmed() below.
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (const QByteArray& line : lines) {
    // Each line is decoded from GBK on its own, so a blank or whitespace-only line yields an empty
    // name and is skipped.
    const QString name = gbk::decode(line).trimmed();
    if (!name.isEmpty()) actions.append(name);
  }
  return actions;
}

QString ReservableActionsPath() { return paths::inProgramFolder(QStringLiteral("billcan.txt")); }

}  // namespace mh::admin
