// How much the data layer adds to walking a record table: 100,000 rows of a
// pj_rec-shaped table (ID and ten block columns of the three roles), read
// through a Recordset and by a bare sqlite3_step loop over the same query.
// Each pair runs in seven rounds, the order swapped every round; the medians
// count. The goal: the data layer costs at most 1.2 times the bare loop; the
// last line is the largest ratio.
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "BenchRounds.h"

#include "platform/DaoDatabase.h"
#include "platform/DaoTransaction.h"

namespace {

// Each of the seven functions below walks all 100,000 rows, so the row count and the per-cell sums
// they return can be compared across the bare and layered versions.
constexpr int kRows = 100000;
// Each bare/layer pair is timed this many times; an odd count gives a single middle value for the
// median.
constexpr int kRuns = 7;
// ID is an INTEGER PRIMARY KEY, so the descending order walks the table backwards. Every reader
// uses this same text, so each pair sees the same rows in the same order.
const char* kQuery = "SELECT * FROM pj_rec ORDER BY ID DESC";

// Builds the table with ID alone, then adds the ten columns one by one through columnDefinition.
// The inserts then run in one transaction that is committed once, after the last row.
void fill(const QString& path) {
  auto db = mh::dao::Database::open(path, mh::dao::Database::OpenMode::Create);
  db->execute("CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY AUTOINCREMENT)");
  // One declared type per block column, in column order: types[0] goes to 第1列 and types[9] to
  // 第10列.
  const char* types[] = {"TEXT(250) NULL", "TEXT(250) NULL", "DATE",           "DOUBLE",         "TEXT(250) NULL",
                         "DOUBLE",         "TEXT(250) NULL", "TEXT(250) NULL", "DATE",           "DOUBLE"};
  for (int i = 0; i < 10; ++i)
    db->execute(QString("ALTER TABLE pj_rec ADD COLUMN [第%1列] ").arg(i + 1) + mh::dao::columnDefinition(types[i]));
  mh::dao::Transaction t = db->transaction();
  const QString sql = "INSERT INTO pj_rec ([第1列],[第2列],[第3列],[第4列],[第5列],[第6列],[第7列],[第8列],[第9列],"
                      "[第10列]) VALUES (?,?,?,?,?,?,?,?,?,?)";
  // Gives texts, dates, reals and integers. Dates stay valid because the month is 1..12 and the
  // day is 1..28, both padded to two digits; for example r = 13 gives "2024-02-14". Column 6 is r
  // % 100, an integer, and columns 4 and 10 are reals.
  for (int r = 0; r < kRows; ++r)
    db->execute(sql, {QString("客户%1").arg(r % 977), QString("办公用品"), QString("2024-%1-%2")
                                                                              .arg(1 + r % 12, 2, 10, QChar('0'))
                                                                              .arg(1 + r % 28, 2, 10, QChar('0')),
                      r * 1.25, QString("备注文字%1").arg(r), r % 100, QString("张三"), QString("HM%1").arg(r),
                      QString("2024-06-01"), r * 0.5});
  t.commit();
}

// Folds one value into a number for the checksums. Integers count as themselves, reals are
// truncated, and strings count by length in UTF-16 units. Anything else, such as an invalid
// QVariant from a NULL, counts as 0.
long long variantWeight(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::LongLong:
      return v.toLongLong();
    case QMetaType::Double:
      return static_cast<long long>(v.toDouble());
    case QMetaType::QString:
      return v.toString().size();
    default:
      return 0;
  }
}

// Steps without reading any column. Its row count is checked against layerMoveOnly.
long long bareStepOnly(sqlite3* h) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h, kQuery, -1, &stmt, nullptr);
  long long n = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) ++n;
  sqlite3_finalize(stmt);
  return n;
}

// What a caller of the C API does to use a row: every column into a Qt value.
long long bareStepAndRead(sqlite3* h) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h, kQuery, -1, &stmt, nullptr);
  long long sum = 0;
  // Read once, before stepping, because every row of the query has the same columns.
  const int columns = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      // Adds the same amount per type that variantWeight gives. NULL and blob cells add nothing,
      // so the result should equal the layer's Recordset::value sum.
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          sum += sqlite3_column_int64(stmt, c);
          break;
        case SQLITE_FLOAT:
          sum += static_cast<long long>(sqlite3_column_double(stmt, c));
          break;
        case SQLITE_TEXT: {
          const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                              sqlite3_column_bytes(stmt, c));
          sum += s.size();
          break;
        }
        default:
          break;
      }
    }
  }
  sqlite3_finalize(stmt);
  return sum;
}

// Every cell as text, as a grid shows it.
long long bareStepAndReadText(sqlite3* h) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h, kQuery, -1, &stmt, nullptr);
  long long sum = 0;
  // Integers and texts come through sqlite3_column_text as UTF-8; a NULL cell gives 0 bytes and
  // adds nothing.
  const int columns = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      // Reals formatted as the user typed them (8, not the engine's "8.0").
      const QString s = sqlite3_column_type(stmt, c) == SQLITE_FLOAT
                            ? QString::number(sqlite3_column_double(stmt, c), 'g', 15)
                            : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                sqlite3_column_bytes(stmt, c));
      // The sum of text lengths, checked against layerMoveAndReadText.
      sum += s.size();
    }
  }
  sqlite3_finalize(stmt);
  return sum;
}

long long layerMoveAndReadText(mh::dao::Database& db) {
  long long sum = 0;
  mh::dao::Recordset rs = db.query(kQuery);
  const int columns = rs.columnCount();
  for (; !rs.eof(); rs.moveNext())
    for (int c = 0; c < columns; ++c) sum += rs.text(c).size();
  return sum;
}

// The same values by hand into QVariant, as the layer hands them out.
long long bareStepAndReadVariants(sqlite3* h) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(h, kQuery, -1, &stmt, nullptr);
  long long sum = 0;
  const int columns = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      // Stays an invalid QVariant for NULL or blob cells, which variantWeight counts as 0.
      QVariant v;
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          v = QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, c)));
          break;
        case SQLITE_FLOAT:
          v = QVariant(sqlite3_column_double(stmt, c));
          break;
        case SQLITE_TEXT:
          v = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                         sqlite3_column_bytes(stmt, c)));
          break;
        default:
          break;
      }
      sum += variantWeight(v);
    }
  }
  sqlite3_finalize(stmt);
  return sum;
}

long long layerMoveOnly(mh::dao::Database& db) {
  long long n = 0;
  // The Recordset lives only for the loop; each moveNext advances one row until eof.
  for (mh::dao::Recordset rs = db.query(kQuery); !rs.eof(); rs.moveNext()) ++n;
  return n;
}

long long layerMoveAndRead(mh::dao::Database& db) {
  long long sum = 0;
  mh::dao::Recordset rs = db.query(kQuery);
  const int columns = rs.columnCount();
  for (; !rs.eof(); rs.moveNext()) {
    for (int c = 0; c < columns; ++c) sum += variantWeight(rs.value(c));
  }
  return sum;
}

}  // namespace

int main() {
  QTemporaryDir dir;
  const QString path = dir.filePath("data_bench.dat");
  fill(path);
  auto db = mh::dao::Database::open(path);
  // The raw handle of the same connection the layer uses, so both sides read one database.
  sqlite3* h = db->handle();

  // Result slots for the checksum test after timing. a/b hold row counts, c/d/g hold value sums,
  // and e/f hold text lengths.
  long long a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
  // Warm the page cache once before timing.
  bareStepOnly(h);
  bench::PrintLoadAverage("before");
  // The first lambda's median is the bare loop and the second is the data layer, which is the
  // order the printout uses.
  const bench::Medians walk =
      bench::AlternatedMedians(kRuns, [&] { a = bareStepOnly(h); }, [&] { b = layerMoveOnly(*db); });
  const bench::Medians text =
      bench::AlternatedMedians(kRuns, [&] { e = bareStepAndReadText(h); }, [&] { f = layerMoveAndReadText(*db); });
  // g is written here and again in the raw pair; both runs produce the same sum.
  const bench::Medians value =
      bench::AlternatedMedians(kRuns, [&] { g = bareStepAndReadVariants(h); }, [&] { d = layerMoveAndRead(*db); });
  // A reference pair of two bare loops: raw C values against QVariant. It is left out of the goal
  // ratio.
  const bench::Medians raw =
      bench::AlternatedMedians(kRuns, [&] { c = bareStepAndRead(h); }, [&] { g = bareStepAndReadVariants(h); });

  std::printf("rows: %d (pj_rec with ID and 10 block columns), median of %d alternated rounds\n", kRows, kRuns);
  std::printf("walk the rows       : bare sqlite3_step loop %8.2f ms | Recordset::moveNext %8.2f ms | ratio %.3f\n",
              walk.first, walk.second, walk.ratio());
  std::printf("walk, cells as text : bare loop + column_text %8.2f ms | Recordset::text     %8.2f ms | ratio %.3f\n",
              text.first, text.second, text.ratio());
  std::printf("walk, cells as value: bare loop into QVariant %8.2f ms | Recordset::value    %8.2f ms | ratio %.3f\n",
              value.first, value.second, value.ratio());
  std::printf("(for reference: bare loop reading raw C values without QVariant %8.2f ms; QVariant costs %.3fx)\n",
              raw.first, raw.ratio());
  bench::PrintLoadAverage("after");
  // Any mismatch means the two sides read different data, which makes the timings incomparable.
  if (a != b || c != d || d != g || e != f) std::printf("warning: checksums differ\n");
  // Only the three bare-against-layer pairs count towards the goal.
  std::printf("largest ratio, data layer to bare loop: %.3f (goal <= 1.20)\n",
              std::max({walk.ratio(), text.ratio(), value.ratio()}));
  return 0;
}
