#include "RecordStore.h"

#include <QFileInfo>
#include <cmath>

#include "DecimalNumber.h"
#include "common/DbFiles.h"
#include "platform/DaoTypes.h"

namespace mh {

namespace {

const QString kRecordTable = QStringLiteral("pj_rec");
const QString kPhotoTable = QStringLiteral("photo");

QString blockLabel(const BillTemplate& tpl, int block) {
  const QString mnemonic = tpl.hasBlock(block) ? tpl.block(block).mnemonic.trimmed() : QString();
  return QStringLiteral("字块") + QString::number(block) +
         (mnemonic.isEmpty() ? QString() : QStringLiteral("【") + mnemonic + QStringLiteral("】"));
}

// Number columns hold binary doubles: beyond 15 significant digits a typed
// amount would come back rounded ("99999999999999999999" as 1E+20), so such
// a value is refused instead of being changed silently.
constexpr int kStoredNumberDigits = 15;

QVariant blockValue(const QString& text, const dao::ColumnInfo& column) {
  if (text.isEmpty()) return QVariant();
  if (column.kind == dao::ColumnKind::Double) {
    const auto exact = DecimalNumber::parse(text);
    if (exact && exact->significantDigits() > kStoredNumberDigits)
      throw dao::Error(column.name + QStringLiteral("的值“") + text.trimmed().left(40) + QStringLiteral("”有") +
                       QString::number(exact->significantDigits()) + QStringLiteral("位有效数字，数量/金额最多保存") +
                       QString::number(kStoredNumberDigits) + QStringLiteral("位，没有保存；请减少位数后再保存"));
  }
  return dao::convertForColumn(text, column);
}

BillRecord recordFrom(const dao::Recordset& rs) {
  BillRecord record;
  if (rs.eof()) return record;
  record.id = rs.value(0).toLongLong();
  record.texts.resize(rs.columnCount());  // index 0 unused, 1..columns-1 the blocks
  for (int c = 1; c < rs.columnCount(); ++c) record.texts[c] = RecordStore::valueText(rs.value(c));
  return record;
}

}  // namespace

QString ContainsPattern(const QString& text) {
  QString escaped;
  escaped.reserve(text.size() + 4);
  for (const QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) escaped += QLatin1Char('\\');
    escaped += c;
  }
  return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool RecordStore::exists() const { return !path_.isEmpty() && QFileInfo(path_).isFile(); }

QString RecordStore::columnName(int block) { return QStringLiteral("第") + QString::number(block) + QStringLiteral("列"); }

QString RecordStore::gridQuery(const QString& condition) {
  QString sql = QStringLiteral("SELECT * from pj_rec ");
  if (!condition.isEmpty()) sql += QStringLiteral(" where ") + condition;
  return sql + QStringLiteral(" order by [ID] desc");
}

QString RecordStore::valueText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (value.typeId() == QMetaType::Double) {
    const double d = value.toDouble();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
    return QString::number(d, 'g', 15);
  }
  return value.toString();
}

std::shared_ptr<dao::Database> RecordStore::open() const { return OpenDataFile(path_); }

int RecordStore::blockColumnCount() const {
  auto db = open();
  const int columns = db->columns(kRecordTable).size();
  db->close();
  if (columns == 0) throw dao::Error(QStringLiteral("记录数据库") + path_ + QStringLiteral("中没有记录表pj_rec"));
  return columns - 1;
}

BillRecord RecordStore::recordById(qint64 id) const {
  auto db = open();
  dao::Recordset rs = id == 0 ? db->query(QStringLiteral("SELECT * FROM pj_rec ORDER BY ID DESC LIMIT 1"))
                              : db->query(QStringLiteral("SELECT * FROM pj_rec WHERE ID=?"), {id});
  BillRecord record = recordFrom(rs);
  db->close();
  return record;
}

qint64 RecordStore::idAtRow(int row, const QString& condition) const {
  if (row < 1) return 0;
  auto db = open();
  QString sql = QStringLiteral("SELECT ID FROM pj_rec");
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += QStringLiteral(" ORDER BY ID DESC LIMIT 1 OFFSET ?");
  const QVariant id = db->scalar(sql, {row - 1});
  db->close();
  return id.isValid() ? id.toLongLong() : 0;
}

int RecordStore::count(const QString& condition) const {
  auto db = open();
  QString sql = QStringLiteral("SELECT COUNT(*) FROM pj_rec");
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  const int n = db->scalar(sql).toInt();
  db->close();
  return n;
}

qint64 RecordStore::save(const BillTemplate& tpl, const BillRecord& record, const QVector<PhotoChange>& photos) const {
  auto db = open();
  dao::Transaction transaction = db->transaction();
  const qint64 id = saveInto(*db, code_, tpl, record, photos);
  transaction.commit();
  db->close();
  return id;
}

qint64 RecordStore::saveInto(dao::Database& db, const QString& billCode, const BillTemplate& tpl,
                             const BillRecord& record, const QVector<PhotoChange>& photos) {
  QMap<QString, dao::ColumnInfo> byName;
  for (const dao::ColumnInfo& c : db.columns(kRecordTable)) byName.insert(c.name, c);
  if (byName.isEmpty()) throw dao::Error(QStringLiteral("记录数据库中没有记录表pj_rec"));

  // Convert everything first: a value that does not fit stops the save
  // before anything is written.
  QStringList names;
  QVariantList values;
  const int blocks = std::max(tpl.count(), int(record.texts.size()) - 1);
  for (int i = 1; i <= blocks; ++i) {
    const QString text = record.text(i);
    auto column = byName.constFind(columnName(i));
    if (column == byName.constEnd()) {
      if (text.isEmpty()) continue;
      throw dao::Error(blockLabel(tpl, i) + QStringLiteral("在记录数据库中还没有列，请先补充数据库的字块列"));
    }
    dao::ColumnInfo named = *column;
    named.name = blockLabel(tpl, i);  // the refusal names the block the user typed into
    names << dao::quoteIdentifier(column->name);
    values << blockValue(text, named);
  }

  qint64 id = record.id;
  if (id == 0) {
    if (names.isEmpty()) {
      db.execute(QStringLiteral("INSERT INTO pj_rec DEFAULT VALUES"));
    } else {
      QStringList marks;
      for (int k = 0; k < names.size(); ++k) marks << QStringLiteral("?");
      db.execute(QStringLiteral("INSERT INTO pj_rec (") + names.join(',') + QStringLiteral(") VALUES (") +
                     marks.join(',') + ')',
                 values);
    }
    id = db.lastInsertId();
  } else {
    QStringList sets;
    for (const QString& n : names) sets << n + QStringLiteral("=?");
    QVariantList params = values;
    params << id;
    const int changed = sets.isEmpty()
                            ? int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM pj_rec WHERE ID=?"), {id}).toInt())
                            : db.execute(QStringLiteral("UPDATE pj_rec SET ") + sets.join(',') +
                                             QStringLiteral(" WHERE ID=?"),
                                         params);
    if (changed == 0)
      throw dao::Error(QStringLiteral("第") + QString::number(id) +
                       QStringLiteral("号记录已经不在数据库中（可能已被删除），没有保存任何内容"));
  }

  const QString idText = QString::number(id);
  for (const PhotoChange& p : photos) {
    const QString block = QString::number(p.block);
    db.execute(QStringLiteral("DELETE FROM photo WHERE [票据代码]=? AND [票据记录号]=? AND [字段号]=?"),
               {billCode, idText, block});
    if (p.action == PhotoChange::Action::Remove) continue;
    db.execute(QStringLiteral("INSERT INTO photo ([票据代码],[票据记录号],[字段号],[图号],PhotoId,PhotoPicture) "
                              "VALUES (?,?,?,?,?,?)"),
               {billCode, idText, block, QString::number(p.box), p.photoId,
                p.bytes.isEmpty() ? QVariant() : QVariant(p.bytes)});
  }
  return id;
}

QMap<int, QByteArray> RecordStore::photosOf(qint64 recordId) const {
  QMap<int, QByteArray> pictures;
  auto db = open();
  dao::Recordset rs = db->query(QStringLiteral("SELECT [字段号], PhotoPicture FROM photo WHERE [票据代码]=? AND "
                                               "[票据记录号]=? ORDER BY ID"),
                                {code_, QString::number(recordId)});
  for (; !rs.eof(); rs.moveNext()) {
    const QByteArray bytes = rs.value(1).toByteArray();
    if (!bytes.isEmpty()) pictures.insert(rs.text(0).toInt(), bytes);
  }
  db->close();
  return pictures;
}

bool RecordStore::anyRecordHolds(int block, const QString& value) const {
  auto db = open();
  bool found = false;
  if (db->columns(kRecordTable).size() > block)
    found = db->scalar(QStringLiteral("SELECT 1 FROM pj_rec WHERE ") + dao::quoteIdentifier(columnName(block)) +
                           QStringLiteral("=? LIMIT 1"),
                       {value})
                .isValid();
  db->close();
  return found;
}

}  // namespace mh
