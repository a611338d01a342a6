// The rows of zhong (one per bill type) and the blocks of shuxing that belong to them, read and written through the
// data layer.
#include "BillTypeTable.h"

#include "common/BillCode.h"

namespace mh::billtypes {

namespace sql {
// The last column is only a flag computed by the database, so looking a bill type up never loads
// the picture bytes; ReadBackground fetches them on their own. When a code has several rows, ORDER
// BY ID LIMIT 1 picks the one with the lowest ID.
QString SelectBillType() {
  return QStringLiteral(
      "SELECT ID, [票据代码], [票种名称], PaperWidthMM, PaperHeightMM, PartNames, NumberCounter, BillNotes, "
      "BackgroundPicture IS NOT NULL FROM zhong WHERE [票据代码] = ?1 ORDER BY ID LIMIT 1");
}
QString SelectBackground() {
  return QStringLiteral("SELECT BackgroundPicture FROM zhong WHERE [票据代码] = ?1 ORDER BY ID LIMIT 1");
}
QString DeleteBillTypeRows() { return QStringLiteral("DELETE FROM zhong WHERE [票据代码] = ?1"); }
QString DeleteBlocksOf() { return QStringLiteral("DELETE FROM shuxing WHERE [隶属票种] = ?1"); }
QString InsertBillType() {
  return QStringLiteral(
      "INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM, PartNames, NumberCounter, BillNotes, "
      "BackgroundPicture) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
}
QString SelectAllBillCodes() { return QStringLiteral("SELECT [票据代码] FROM zhong"); }
}  // namespace sql

namespace {
// Keeps a Null column apart from an empty text, so a record read and written back through
// nullable() stores Null again rather than "".
std::optional<QString> optionalText(const dao::Recordset& rs, int column) {
  if (rs.isNull(column)) return std::nullopt;
  return rs.text(column);
}
// The reverse of optionalText: nullopt binds as an invalid QVariant, which the insert stores as
// Null.
QVariant nullable(const std::optional<QString>& text) {
  return text ? QVariant(*text) : QVariant();
}
}  // namespace

// Fifteen significant digits are few enough that a stored 0.1 prints as "0.1" rather than showing
// the binary rounding a full 17-digit form would expose.
QString SizeText(double mm) { return QString::number(mm, 'g', 15); }

std::optional<BillTypeRecord> FindBillType(dao::Database& db, const QString& code) {
  dao::Recordset rs = db.query(sql::SelectBillType(), {code});
  if (rs.eof()) return std::nullopt;
  BillTypeRecord r;
  r.code = rs.text(1);
  r.name = rs.text(2);
  r.widthMm = rs.value(3).toDouble();
  r.heightMm = rs.value(4).toDouble();
  // A Null size gives an empty text, so the size box shows blank rather than "0".
  r.widthText = rs.isNull(3) ? QString() : SizeText(r.widthMm);
  r.heightText = rs.isNull(4) ? QString() : SizeText(r.heightMm);
  r.partNames = optionalText(rs, 5);
  r.numberCounter = optionalText(rs, 6);
  r.notes = optionalText(rs, 7);
  // Column 8 is the IS NOT NULL test, read as 1 or 0.
  r.hasBackground = rs.value(8).toLongLong() != 0;
  return r;
}

std::optional<QByteArray> ReadBackground(dao::Database& db, const QString& code) {
  dao::Recordset rs = db.query(sql::SelectBackground(), {code});
  if (rs.eof()) return std::nullopt;
  // An empty array here means the row exists but has no picture; nullopt is kept for a missing
  // row.
  return rs.isNull(0) ? QByteArray() : rs.value(0).toByteArray();
}

void ReplaceBillType(const std::shared_ptr<dao::Database>& db, const BillTypeRecord& r, const QByteArray& background) {
  dao::Transaction transaction = db->transaction();
  // The old rows are deleted and a fresh one is inserted, so the replacement gets a new ID. This
  // happens inside the transaction so that nothing is lost if the insert throws before commit.
  db->execute(sql::DeleteBillTypeRows(), {r.code});
  db->execute(sql::InsertBillType(),
              {r.code, r.name, r.widthMm, r.heightMm, nullable(r.partNames), nullable(r.numberCounter),
               nullable(r.notes), background.isEmpty() ? QVariant() : QVariant(background)});
  transaction.commit();
}

int DeleteBillType(const std::shared_ptr<dao::Database>& db, const QString& code) {
  dao::Transaction transaction = db->transaction();
  // Only the zhong rows are counted; the shuxing blocks are deleted whether or not any zhong row
  // matched.
  const int rows = db->execute(sql::DeleteBillTypeRows(), {code});
  db->execute(sql::DeleteBlocksOf(), {code});
  transaction.commit();
  return rows;
}

int CountBillTypesInCategory(dao::Database& db, const QString& categoryCode) {
  int count = 0;
  // Reads every code in zhong and groups them here, so the cost grows with the whole table, not
  // just the one category.
  for (dao::Recordset rs = db.query(sql::SelectAllBillCodes()); !rs.eof(); rs.moveNext())
    if (CategoryCodeOf(rs.text(0)).compare(categoryCode, Qt::CaseInsensitive) == 0) ++count;
  return count;
}

}  // namespace mh::billtypes
