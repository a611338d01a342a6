// Loading a bill template from the main database and saving its blocks back.
#include "BillTemplateStore.h"

#include <QVariantMap>

#include "platform/DaoDatabase.h"

namespace mh {

namespace {

// Only a null value takes the fallback; an empty string stays empty, which is why the callers
// below check for empty again after reading.
QString textOr(const QVariant& v, const QString& fallback) { return v.isNull() ? fallback : v.toString(); }
double numberOr(const QVariant& v, double fallback) { return v.isNull() ? fallback : v.toDouble(); }
// Null reads as false; otherwise "true" in any case or any text whose integer value is not zero
// counts as set, so "-1" is true while "yes" or "1.5" give 0 and are false.
bool truth(const QVariant& v) {
  if (v.isNull()) return false;
  const QString t = v.toString().trimmed();
  return t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || (t.toInt() != 0);
}

// Keys the current record by column name, so blockFromRow reads fields by name whatever the
// table's column order; a column missing from the map gives a null QVariant and so the reader's
// fallback.
QVariantMap rowOf(const dao::Recordset& rs) {
  QVariantMap row;
  for (int c = 0; c < rs.columnCount(); ++c) row.insert(rs.columnName(c), rs.value(c));
  return row;
}

// An empty value is bound as NULL rather than as an empty string.
QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

}  // namespace

// The order here is the order rowValues produces and the order saveBlocks binds; the 18 names
// become 18 positional parameters.
const QStringList& BillTemplateStore::blockColumns() {
  static const QStringList columns = {
      QStringLiteral("字块序号"), QStringLiteral("TipText"),   QStringLiteral("隶属票种"),   QStringLiteral("DefaultText"),
      QStringLiteral("LeftMM"),   QStringLiteral("TopMM"),     QStringLiteral("WidthMM"),    QStringLiteral("HeightMM"),
      QStringLiteral("AutoMode"), QStringLiteral("TextAlign"), QStringLiteral("FontFace"),   QStringLiteral("FontPoints"),
      QStringLiteral("IsBold"),   QStringLiteral("IsItalic"),  QStringLiteral("IsUnderline"), QStringLiteral("TextColor"),
      QStringLiteral("StatRole"), QStringLiteral("NoPrint")};
  return columns;
}

// Must stay in step with blockColumns() entry for entry, because the UPDATE and INSERT in
// saveBlocks bind these values by position only.
QVariantList BillTemplateStore::rowValues(const QString& code, int n, const TemplateBlock& b) {
  return {n,
          b.mnemonic,
          code,
          b.defaultText,
          b.left.mm(),
          b.top.mm(),
          b.width.mm(),
          b.height.mm(),
          b.autoMode.text(),
          int(b.align),
          b.fontFace,
          b.fontPoints,
          b.bold,
          b.italic,
          b.underline,
          qint64(b.textColor),
          b.statRole.text(),
          b.noPrint};
}

TemplateBlock BillTemplateStore::blockFromRow(const QVariantMap& row, QString* roleWarning) {
  TemplateBlock b;
  b.mnemonic = textOr(row.value(QStringLiteral("TipText")), QString());
  b.defaultText = textOr(row.value(QStringLiteral("DefaultText")), QString());
  b.left = Distance::fromMm(numberOr(row.value(QStringLiteral("LeftMM")), 0));
  b.top = Distance::fromMm(numberOr(row.value(QStringLiteral("TopMM")), 0));
  b.width = Distance::fromMm(numberOr(row.value(QStringLiteral("WidthMM")), 0));
  b.height = Distance::fromMm(numberOr(row.value(QStringLiteral("HeightMM")), 0));
  const QString autoMode = textOr(row.value(QStringLiteral("AutoMode")), QStringLiteral("0/0"));
  // textOr gives "0/0" only for null, so an empty stored mode is mapped to "0/0" here as well.
  b.autoMode = autoMode.isEmpty() ? QStringLiteral("0/0") : autoMode;
  // The column holds the alignment's value; any other number reads as left.
  switch (int(numberOr(row.value(QStringLiteral("TextAlign")), 0))) {
    case int(BlockAlignment::Right): b.align = BlockAlignment::Right; break;
    case int(BlockAlignment::Centre): b.align = BlockAlignment::Centre; break;
    default: b.align = BlockAlignment::Left; break;
  }
  b.fontFace = textOr(row.value(QStringLiteral("FontFace")), QStringLiteral("宋体"));
  if (b.fontFace.isEmpty()) b.fontFace = QStringLiteral("宋体");
  b.fontPoints = numberOr(row.value(QStringLiteral("FontPoints")), 10.0);
  // A zero or negative stored size opens as 10 points, like a missing one.
  if (b.fontPoints <= 0) b.fontPoints = 10.0;
  b.bold = truth(row.value(QStringLiteral("IsBold")));
  b.italic = truth(row.value(QStringLiteral("IsItalic")));
  b.underline = truth(row.value(QStringLiteral("IsUnderline")));
  // Only the low 24 bits are kept, so 0x1FF0000 becomes 0xFF0000 and -1 becomes 0xFFFFFF.
  b.textColor = quint32(qint64(numberOr(row.value(QStringLiteral("TextColor")), 0)) & 0xFFFFFF);
  b.statRole = textOr(row.value(QStringLiteral("StatRole")), QStringLiteral("0"));
  if (!b.statRole.known()) {
    // An unknown role would make every later statistic and record save fail;
    // the block is opened as an ordinary one and the user is told once.
    if (roleWarning) *roleWarning = b.statRole.text();
    b.statRole = StatisticRole::None;
  }
  b.noPrint = truth(row.value(QStringLiteral("NoPrint")));
  return b;
}

BillTemplate BillTemplateStore::load(const QString& code, QStringList* warnings) const {
  BillTemplate bill;
  bill.code = code;
  // The zhong lookup is scoped in braces so its recordset is released before the shuxing query is
  // opened on the same connection.
  auto db = dao::Database::open(path_);
  {
    dao::Recordset rs =
        db->query(QStringLiteral("SELECT * FROM zhong WHERE [票据代码] = ? ORDER BY ID LIMIT 1"), {code});
    // With no zhong row, hasRow stays false and the other fields keep their defaults, but the
    // block rows are still read.
    if (!rs.eof()) {
      bill.hasRow = true;
      bill.name = rs.text(QStringLiteral("票种名称"));
      bill.paperWidth = Distance::fromMm(numberOr(rs.value(QStringLiteral("PaperWidthMM")), 0));
      bill.paperHeight = Distance::fromMm(numberOr(rs.value(QStringLiteral("PaperHeightMM")), 0));
      const QString parts = rs.text(QStringLiteral("PartNames"));
      // Part names are stored as one text separated by CRLF; an empty text leaves partNames
      // unchanged.
      if (!parts.isEmpty()) bill.partNames = parts.split(QStringLiteral("\r\n"));
      bill.numberCounter = rs.text(QStringLiteral("NumberCounter"));
      bill.notes = rs.text(QStringLiteral("BillNotes"));
      bill.backgroundBytes = rs.value(QStringLiteral("BackgroundPicture")).toByteArray();
    }
  }
  dao::Recordset rs = db->query(
      QStringLiteral("SELECT * FROM shuxing WHERE [隶属票种] = ? ORDER BY [字块序号], ID"), {code});
  QVector<TemplateBlock> blocks;
  for (; !rs.eof(); rs.moveNext()) {
    QString badRole;
    blocks.append(blockFromRow(rowOf(rs), &badRole));
    if (!badRole.isNull() && warnings) {
      warnings->append(QStringLiteral("字块%1的统计方式“%2”无法识别，已按“0.非统计依据”打开。")
                           .arg(blocks.size())
                           .arg(badRole));
    }
  }
  rs.close();
  db->close();
  bill.setBlocks(std::move(blocks));
  return bill;
}

QStringList BillTemplateStore::saveBlocks(const BillTemplate& bill) const {
  QStringList errors;
  try {
    auto db = dao::Database::open(path_);
    // Every early return below leaves tx uncommitted, so none of the writes in this call take
    // effect.
    dao::Transaction tx = db->transaction();
    // Rows of a bill type the file no longer has would reach no bill type.
    if (!billTypeExistsIn(*db, bill.code)) return {billTypeGoneText(bill.code) + QStringLiteral("，没有保存任何字块。")};
    const QStringList& cols = blockColumns();
    QString setList;
    QString placeholders;
    // Builds "[c1] = ?, [c2] = ?, …" and "?, ?, …" from the same list, so the UPDATE takes the 18
    // values plus the ID as its 19th parameter.
    for (const QString& c : cols) {
      setList += (setList.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("[%1] = ?").arg(c);
      placeholders += placeholders.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    QString columnList;
    for (const QString& c : cols) columnList += (columnList.isEmpty() ? QString() : QStringLiteral(", ")) + '[' + c + ']';
    const QString update = QStringLiteral("UPDATE shuxing SET %1 WHERE ID = ?").arg(setList);
    const QString insert = QStringLiteral("INSERT INTO shuxing (%1) VALUES (%2)").arg(columnList, placeholders);

    for (int n = 1; n <= bill.count(); ++n) {
      try {
        const QVariantList values = rowValues(bill.code, n, bill.block(n));
        // No matching row gives an invalid or null result, and both lead to an INSERT.
        const QVariant id = db->scalar(
            QStringLiteral("SELECT ID FROM shuxing WHERE [隶属票种] = ? AND [字块序号] = ? ORDER BY ID LIMIT 1"),
            {bill.code, n});
        if (id.isValid() && !id.isNull()) {
          QVariantList withId = values;
          withId.append(id);
          db->execute(update, withId);
          // A second row of the same number would make the block appear twice.
          db->execute(QStringLiteral("DELETE FROM shuxing WHERE [隶属票种] = ? AND [字块序号] = ? AND ID <> ?"),
                      {bill.code, n, id});
        } else {
          db->execute(insert, values);
        }
      } catch (const dao::Error& e) {
        // A failing block is recorded and the loop goes on, so one call reports every block that
        // failed, not just the first.
        errors.append(QStringLiteral("[字块%1]%2").arg(n).arg(e.description()));
      }
    }
    if (!errors.isEmpty()) return errors;  // the transaction rolls back
    // Blocks taken away since the last save.
    db->execute(QStringLiteral("DELETE FROM shuxing WHERE [隶属票种] = ? AND [字块序号] > ?"), {bill.code, bill.count()});
    tx.commit();
    db->close();
  } catch (const dao::Error& e) {
    errors.append(e.description());
  }
  return errors;
}

void BillTemplateStore::storeNumberCounter(const QString& code, const QString& value) const {
  auto db = dao::Database::open(path_);
  // Updates every zhong row with this code; the returned count is the number of rows changed.
  const int changed =
      db->execute(QStringLiteral("UPDATE zhong SET NumberCounter = ? WHERE [票据代码] = ?"), {nullIfEmpty(value), code});
  db->close();
  // The connection is closed before throwing; zero rows changed means the code has no zhong row.
  if (changed == 0) throw dao::Error(billTypeGoneText(code));
}

std::optional<QString> BillTemplateStore::storedNumberCounter(const QString& code) const {
  auto db = dao::Database::open(path_);
  dao::Recordset rs = db->query(
      QStringLiteral("SELECT NumberCounter FROM zhong WHERE [票据代码] = ? ORDER BY ID LIMIT 1"), {code});
  std::optional<QString> counter;
  // The optional is filled only when a row exists, so nullopt means the bill type is gone, not
  // that it has no counter.
  if (!rs.eof()) counter = rs.text(0);
  rs.close();
  db->close();
  return counter;
}

bool BillTemplateStore::billTypeExistsIn(dao::Database& db, const QString& code) {
  // Counts all rows for the code, so duplicates also count as present.
  return db.scalar(QStringLiteral("SELECT COUNT(*) FROM zhong WHERE [票据代码] = ?"), {code}).toInt() > 0;
}

QString BillTemplateStore::billTypeGoneText(const QString& code) {
  return QStringLiteral("票种【") + code + QStringLiteral("】已不在主数据库中（已被删除，或已被恢复的备份替换）");
}

}  // namespace mh
