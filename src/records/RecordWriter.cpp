// Writing records into a bill type's record database: one record with its photo changes (the record save, the
// statistics preparation's first record) and many rows at once (the spreadsheet import).
#include "RecordWriter.h"

#include <QDate>
#include <cmath>

#include "RecordStoreInternals.h"
#include "platform/DaoPreparedStatement.h"
#include "platform/Utf8.h"

namespace mh {

using namespace record_store;

namespace {

QString blockLabel(const BillTemplate& tpl, int block) {
  const QString mnemonic = tpl.hasBlock(block) ? tpl.block(block).mnemonic.trimmed() : QString();
  return QStringLiteral("字块") + QString::number(block) +
         (mnemonic.isEmpty() ? QString() : QStringLiteral("【") + mnemonic + QStringLiteral("】"));
}

QVariant blockValue(const QString& text, const dao::ColumnInfo& column) {
  if (text.isEmpty()) return QVariant();
  return columnValue(text, column);
}

// A day "yyyy-MM-dd" with a four-digit year, nothing around it: what a
// date column keeps as it is.
bool isPlainIsoDay(const char* text, qsizetype bytes) {
  if (bytes != 10 || text[4] != '-' || text[7] != '-') return false;
  int parts[3] = {0, 0, 0};
  const int from[3] = {0, 5, 8};
  const int length[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p)
    for (int i = from[p]; i < from[p] + length[p]; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      parts[p] = parts[p] * 10 + (text[i] - '0');
    }
  return parts[0] >= 1000 && QDate::isValid(parts[0], parts[1], parts[2]);
}

// One new row of pj_rec: every column but the ID, in the table's order.
QString insertRecordSql(const QList<dao::ColumnInfo>& columns) {
  QStringList names;
  for (int c = 1; c < columns.size(); ++c) names << dao::quoteIdentifier(columns[c].name);
  return QStringLiteral("INSERT INTO pj_rec (") + names.join(u',') + QStringLiteral(") VALUES (") +
         marks(int(columns.size()) - 1) + u')';
}

// A refused value of a bulk insert: counted, and kept to be told while
// there is room.
void refuseValue(RecordInsertResult& result, int row, int block, const QString& message) {
  if (result.failures.size() < RecordInsertResult::kKeptFailures) result.failures.append({row, block, message});
  ++result.failureCount;
}

QString noColumnText(int block) {
  return QStringLiteral("字块") + QString::number(block) + QStringLiteral("在记录数据库中还没有列");
}

// The frame both bulk inserts share: one transaction and one prepared
// INSERT for every row the source gives until its end; a cancel rolls
// everything back, and so does any refused value, once every row was
// checked. writeRow(r, row, insert, result) checks row r, binds and runs it,
// and says whether it was written.
template <typename Row, typename WriteRow>
RecordInsertResult insertInOneTransaction(dao::Database& database, const QList<dao::ColumnInfo>& columns,
                                          const std::function<RowFeed(Row& row)>& next, WriteRow writeRow) {
  RecordInsertResult result;
  dao::Transaction transaction = database.transaction();
  dao::PreparedStatement insert(database, insertRecordSql(columns));
  Row row;
  int written = 0;
  for (int r = 0;; ++r) {
    row.clear();
    const RowFeed feed = next(row);
    if (feed == RowFeed::End) break;
    if (feed == RowFeed::Cancel) {
      result.cancelled = true;
      return result;  // the transaction rolls back
    }
    if (writeRow(r, row, insert, result)) ++written;
  }
  if (!result.failures.isEmpty()) return result;
  transaction.commit();
  result.inserted = written;
  return result;
}

}  // namespace

qint64 RecordWriter::save(const BillTemplate& tpl, const BillRecord& record, const QVector<PhotoChange>& photos) const {
  dao::Database& db = store_.connection();
  dao::Transaction transaction = db.transaction();
  const qint64 id = saveInto(db, store_.billCode(), tpl, record, photos);
  transaction.commit();
  return id;
}
qint64 RecordWriter::saveInto(dao::Database& db, const QString& billCode, const BillTemplate& tpl,
                              const BillRecord& record, const QVector<PhotoChange>& photos) {
  QMap<QString, dao::ColumnInfo> byName;
  for (const dao::ColumnInfo& c : db.columns(kRecordTable)) byName.insert(c.name, c);
  if (byName.isEmpty()) throw dao::Error(QStringLiteral("记录数据库中没有记录表pj_rec"));

  // Convert everything first: a value that does not fit stops the save
  // before anything is written.
  QStringList names;
  QVariantList values;
  const int blocks = std::max(tpl.count(), int(record.texts.size()));
  for (int i = 1; i <= blocks; ++i) {
    const QString text = record.text(i);
    auto column = byName.constFind(RecordStore::columnName(i));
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
    const int changed =
        sets.isEmpty()
            ? int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM pj_rec WHERE ID=?"), {id}).toInt())
            : db.execute(QStringLiteral("UPDATE pj_rec SET ") + sets.join(',') + QStringLiteral(" WHERE ID=?"), params);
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

RecordInsertResult RecordWriter::insertMany(const QVector<QVariantList>& rows) const {
  int next = 0;
  return insertMany([&](QVariantList& row) {
    if (next >= rows.size()) return RowFeed::End;
    row = rows[next++];
    return RowFeed::Row;
  });
}

RecordInsertResult RecordWriter::insertMany(const std::function<RowFeed(QVariantList& row)>& next) const {
  // The column map is read once for all rows.
  const QList<dao::ColumnInfo> columns = store_.recordColumns();
  const int blocks = int(columns.size()) - 1;
  QVariantList values;
  const auto writeRow = [&](int r, const QVariantList& row, dao::PreparedStatement& insert, RecordInsertResult& result) {
    values.clear();
    bool rowFits = true;
    for (int k = 0; k < row.size(); ++k) {
      const QVariant& given = row[k];
      const bool empty =
          !given.isValid() || given.isNull() || (given.typeId() == QMetaType::QString && static_cast<const QString*>(given.constData())->isEmpty());
      if (k >= blocks) {
        if (!empty) {
          refuseValue(result, r, k + 1, noColumnText(k + 1));
          rowFits = false;
        }
        continue;
      }
      try {
        values << (empty ? QVariant() : columnValue(given, columns[k + 1]));
      } catch (const dao::Error& e) {
        refuseValue(result, r, k + 1, e.description());
        rowFits = false;
      }
    }
    // Once anything failed the rest are only checked: nothing will be kept.
    if (!rowFits || !result.failures.isEmpty()) return false;
    while (values.size() < blocks) values << QVariant();
    insert.run(values);
    return true;
  };
  return insertInOneTransaction(store_.connection(), columns, next, writeRow);
}

RecordInsertResult RecordWriter::insertCells(const std::function<RowFeed(std::vector<InsertCell>& row)>& next) const {
  const QList<dao::ColumnInfo> columns = store_.recordColumns();
  const int blocks = int(columns.size()) - 1;
  const auto writeRow = [&](int r, const std::vector<InsertCell>& row, dao::PreparedStatement& insert,
                            RecordInsertResult& result) {
    // Once anything failed the rest are only checked: nothing will be kept.
    const bool writing = result.failures.isEmpty();
    bool rowFits = true;
    for (int k = 0; k < int(row.size()); ++k) {
      const InsertCell& cell = row[std::size_t(k)];
      const bool empty = cell.kind == InsertCell::Kind::Empty || (cell.kind == InsertCell::Kind::Text && cell.bytes == 0);
      if (k >= blocks) {
        if (!empty) {
          refuseValue(result, r, k + 1, noColumnText(k + 1));
          rowFits = false;
        }
        continue;
      }
      const dao::ColumnInfo& column = columns[k + 1];
      const int parameter = k + 1;
      if (empty) {
        if (writing) insert.bindNull(parameter);
        continue;
      }
      // The values most cells hold go in as they are; they are what the
      // conversion below would make of them.
      if (cell.kind == InsertCell::Kind::Number) {
        if (column.kind == dao::ColumnKind::Double && std::isfinite(cell.number)) {
          if (writing) insert.bindDouble(parameter, cell.number);
          continue;
        }
      } else if (column.kind == dao::ColumnKind::Text || column.kind == dao::ColumnKind::Other) {
        const qsizetype length = cell.utf16Units >= 0 ? cell.utf16Units : utf8::utf16Length({cell.utf8, cell.bytes});
        if (length >= 0 && (column.maxLength <= 0 || length <= column.maxLength)) {
          if (writing) insert.bindUtf8(parameter, cell.utf8, cell.bytes);
          continue;
        }
      } else if (column.kind == dao::ColumnKind::Date && isPlainIsoDay(cell.utf8, cell.bytes)) {
        if (writing) insert.bindUtf8(parameter, cell.utf8, cell.bytes);
        continue;
      }
      // Any other value, and every refusal with its message, as insertMany.
      const QVariant given = cell.kind == InsertCell::Kind::Number ? QVariant(cell.number)
                                                                   : QVariant(utf8::text({cell.utf8, cell.bytes}));
      QVariant value;
      try {
        value = columnValue(given, column);
      } catch (const dao::Error& e) {
        refuseValue(result, r, k + 1, e.description());
        rowFits = false;
        continue;
      }
      if (writing) insert.bind(parameter, value);
    }
    if (!writing) return false;
    if (!rowFits) {
      insert.unbind();
      return false;
    }
    for (int k = int(row.size()); k < blocks; ++k) insert.bindNull(k + 1);
    insert.run();
    return true;
  };
  return insertInOneTransaction(store_.connection(), columns, next, writeRow);
}

}  // namespace mh
