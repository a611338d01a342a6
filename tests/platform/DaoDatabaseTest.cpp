// The database files behind the data layer: opening and locks, typed rows, bound values, ids never reused,
// blobs in chunks, attached copies, closing everything, transactions and snapshots of the rows.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>

#include "DaoErrorOf.h"
#include "SqlRows.h"
#include "TempFolder.h"
#include "platform/DaoBlob.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoError.h"
#include "platform/DaoRegistry.h"

using namespace mh::dao;

namespace {

// A pj_rec-shaped record database: ID, then block columns typed by role.
std::shared_ptr<Database> recordDatabase(const TempFolder& dir, const QString& name = "data_01-A.dat") {
  // Create mode makes the file; without it, open refuses a missing file. Each caller gets a fresh
  // database in its own temporary folder.
  auto db = Database::open(dir.file(name), Database::OpenMode::Create);
  db->executeScript(
      "CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY AUTOINCREMENT);"
      "CREATE TABLE photo (ID INTEGER PRIMARY KEY AUTOINCREMENT, 票据代码 TEXT COLLATE NOCASE,"
      " 票据记录号 TEXT COLLATE NOCASE, 字段号 TEXT COLLATE NOCASE, 图号 TEXT COLLATE NOCASE,"
      " PhotoId TEXT COLLATE NOCASE, PhotoPicture BLOB);");
  // The block columns are added one by one through columnDefinition. Later tests read their
  // declared types back (DATE, DOUBLE) and check that 第3列 reports the Double kind.
  db->execute("ALTER TABLE pj_rec ADD COLUMN [第1列] " + columnDefinition("TEXT(250) NULL"));
  db->execute("ALTER TABLE pj_rec ADD COLUMN [第2列] " + columnDefinition("DATE"));
  db->execute("ALTER TABLE pj_rec ADD COLUMN [第3列] " + columnDefinition("DOUBLE"));
  return db;
}

// Gives the Error's text when f throws one and an empty string when it throws nothing. The reopen
// after the lock is released relies on that empty result.
QString errorOf(const std::function<void()>& f) { return mhtest::daoErrorOf(f); }

}  // namespace

TEST(DaoDatabase, OpeningRefusesMissingFilesAndNonDatabases) {
  TempFolder dir;
  // Opening without Create mode fails with the not-found message and leaves no file behind.
  EXPECT_TRUE(errorOf([&] { Database::open(dir.file("none.dat")); }).startsWith("找不到数据库文件"));
  EXPECT_FALSE(QFile::exists(dir.file("none.dat")));  // never made silently
  // 3000 bytes of 'j' have no database header, so open names the file as unusable rather than
  // failing on a later statement.
  dir.write("junk.dat", QByteArray(3000, 'j'));
  EXPECT_TRUE(errorOf([&] { Database::open(dir.file("junk.dat")); }).startsWith("不是可用的数据库文件"));
  // A file of no bytes would open as an empty database and fail later on its
  // first table; it is named as unusable at once and left as it was.
  dir.write("empty.dat", QByteArray());
  EXPECT_EQ(errorOf([&] { Database::open(dir.file("empty.dat")); }), "不是可用的数据库文件：" + dir.file("empty.dat"));
  EXPECT_EQ(QFileInfo(dir.file("empty.dat")).size(), 0);
  // Failed opens leave no connection registered.
  EXPECT_EQ(openConnectionCount(), 0);
}

TEST(DaoDatabase, AFileLockedByAnotherProgramIsInUseNotDamaged) {
  TempFolder dir;
  // The file is made and closed so that only the outside tool holds it next.
  recordDatabase(dir)->close();
  // The sqlite3 tool holds the file's exclusive lock until it ends.
  QProcess other;
  other.start("sqlite3", {dir.file("data_01-A.dat")});
  ASSERT_TRUE(other.waitForStarted());
  // Printing 'locked' after BEGIN EXCLUSIVE shows the lock is taken. The loop waits for that text,
  // up to 10 seconds per read, before this program tries to open.
  other.write("BEGIN EXCLUSIVE;\nSELECT 'locked';\n");
  QByteArray said;
  while (!said.contains("locked") && other.waitForReadyRead(10000)) said += other.readAllStandardOutput();
  ASSERT_TRUE(said.contains("locked"));

  // The lock is reported as the file being in use by another program, ending with its path, not as
  // damage.
  const QString why = errorOf([&] { Database::open(dir.file("data_01-A.dat")); });
  EXPECT_TRUE(why.startsWith("数据库文件正被其他程序占用")) << why.toStdString();
  EXPECT_TRUE(why.endsWith(dir.file("data_01-A.dat")));
  EXPECT_EQ(openConnectionCount(), 0);

  // Closing the tool's input ends it and releases the lock, after which the same open succeeds.
  other.closeWriteChannel();
  ASSERT_TRUE(other.waitForFinished());
  EXPECT_EQ(errorOf([&] { Database::open(dir.file("data_01-A.dat"))->close(); }), QString());
}

// A file damaged in the middle of its records: reading through them,
// writing them or a picture among them is refused in the user's words,
// naming the cause and the file, never in the engine's English ("database
// disk image is malformed").
TEST(DaoDatabase, ADamagedFileIsToldInChineseByItsCauseAndName) {
  TempFolder dir;
  {
    auto db = recordDatabase(dir);
    // The 400 rows of 200 three-byte characters, plus a 20000-byte blob, go in one transaction.
    // That makes the file span many 4096-byte pages; the ASSERT_GT below requires more than 20.
    db->execute("BEGIN");
    for (int i = 0; i < 400; ++i)
      db->execute("INSERT INTO pj_rec ([第1列]) VALUES (?)", {QString(200, QChar(u'甲' + i % 50))});
    db->execute("INSERT INTO photo (PhotoPicture) VALUES (zeroblob(20000))");
    db->execute("COMMIT");
    db->close();
  }
  const QString path = dir.file("data_01-A.dat");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const qint64 pages = file.size() / 4096;
  ASSERT_GT(pages, 20);
  // The middle page and the second to last are overwritten with 0xff. Page 0 is untouched, so the
  // plain open below still succeeds and the damage is met only while reading, writing or streaming
  // the picture.
  for (const qint64 page : {pages / 2, pages - 2}) {
    file.seek(page * 4096);
    file.write(QByteArray(4096, '\xff'));
  }
  file.close();

  auto db = Database::open(path);
  const QString read = errorOf([&] {
    for (Recordset rs = db->query("SELECT * FROM pj_rec"); !rs.eof(); rs.moveNext()) {
    }
  });
  const QString write = errorOf([&] { db->execute("UPDATE pj_rec SET [第3列]=1"); });
  const QString picture = errorOf([&] {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    readBlobToDevice(*db, "photo", "PhotoPicture", 1, out);
  });
  // Each message must end with the cause and the path. Once the path is removed it must contain no
  // Latin letter, so none of the engine's English text gets through.
  for (const QString& why : {read, write, picture}) {
    SCOPED_TRACE(why.toStdString());
    EXPECT_TRUE(why.endsWith("：数据库文件已损坏：" + path));
    EXPECT_FALSE(QString(why).remove(path).contains(QRegularExpression("[A-Za-z]")));
  }
  // Damage may surface when the query is prepared or while its rows are stepped through, so either
  // prefix is accepted.
  EXPECT_TRUE(read.startsWith("读取记录失败：") || read.startsWith("查询失败："));
  EXPECT_TRUE(write.startsWith("执行失败："));
}

TEST(DaoDatabase, TypedRowsRoundTripAndColumnsTellTheirRoles) {
  TempFolder dir;
  auto db = recordDatabase(dir);
  // Columns come back in table order: ID from CREATE, then the three added columns.
  const QList<ColumnInfo> cols = db->columns("pj_rec");
  ASSERT_EQ(cols.size(), 4);
  EXPECT_EQ(cols[0].name, QString("ID"));
  EXPECT_TRUE(cols[0].primaryKey);
  EXPECT_EQ(cols[1].kind, ColumnKind::Text);
  EXPECT_EQ(cols[2].declaredType, QString("DATE"));
  EXPECT_EQ(cols[3].kind, ColumnKind::Double);

  const QStringList names{"第1列", "第2列", "第3列"};
  // InsertRow converts the typed text: the date form becomes "2024-05-06" and "1,234.50" becomes
  // the double 1234.5.
  const qint64 id = testsql::InsertRow(*db, "pj_rec", names, {"张三", "2024年5月6日", "1,234.50"});
  // An empty string stays "" in the text column but becomes Null in the date and double columns,
  // as the checks on the second row show.
  testsql::InsertRow(*db, "pj_rec", names, {"", "", ""});

  Recordset rs = db->query("SELECT * FROM pj_rec WHERE ID=?", {id});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.columnCount(), 4);
  EXPECT_EQ(rs.columnName(2), QString("第2列"));
  EXPECT_EQ(rs.text(1), QString("张三"));
  EXPECT_EQ(rs.value("第2列"), QVariant("2024-05-06"));
  EXPECT_EQ(rs.value("第3列").typeId(), QMetaType::Double);
  EXPECT_EQ(rs.value(3).toDouble(), 1234.5);
  EXPECT_EQ(rs.text(0), QString::number(id));
  // Reading column 0 as text above did not turn its stored value into a string.
  EXPECT_EQ(rs.value(0).typeId(), QMetaType::LongLong);  // reading as text keeps the type
  EXPECT_EQ(rs.text(3), QString("1234.5"));
  EXPECT_EQ(rs.integer(0), id);
  EXPECT_EQ(rs.integer(3), 1234);  // a real cut to its whole part
  EXPECT_EQ(rs.columnIndex("id"), 0);  // names without regard to case
  EXPECT_THROW(rs.value("第9列"), Error);
  EXPECT_THROW(rs.value(9), Error);
  EXPECT_THROW(rs.integer(9), Error);

  // ID<>id selects only the second, empty row.
  Recordset empty = db->query("SELECT [第1列],[第2列],[第3列] FROM pj_rec WHERE ID<>?", {id});
  EXPECT_EQ(empty.text(0), QString(""));
  EXPECT_TRUE(empty.isNull(1));
  EXPECT_TRUE(empty.isNull(2));
  EXPECT_EQ(empty.text(2), QString(""));
  EXPECT_EQ(empty.integer(2), 0);  // Null
  empty.moveNext();
  ASSERT_TRUE(empty.eof());
  // Past eof, integer() gives 0 rather than throwing, unlike a bad column index.
  EXPECT_EQ(empty.integer(0), 0);

  // A value that does not fit is refused and nothing is stored.
  EXPECT_EQ(errorOf([&] { testsql::InsertRow(*db, "pj_rec", names, {"x", "2024-1-1", "abc"}); }),
            QString("第3列的值“abc”不是数字"));
  // The refused row left the count at 2.
  EXPECT_EQ(db->scalar("SELECT count(*) FROM pj_rec").toInt(), 2);

  testsql::UpdateRow(*db, "pj_rec", id, {"第3列"}, {"8"});
  EXPECT_EQ(db->scalar("SELECT [第3列] FROM pj_rec WHERE ID=?", {id}), QVariant(8.0));
  // The double 8.0 reads back through text() as "8", as 1234.5 read back as "1234.5".
  EXPECT_EQ(db->query("SELECT [第3列] FROM pj_rec WHERE ID=?", {id}).text(0), QString("8"));  // as typed, not "8.0"
}

TEST(DaoDatabase, ValuesAreBoundNeverSplicedAndTextIgnoresCase) {
  TempFolder dir;
  auto db = recordDatabase(dir);
  // The quote and semicolons reach the engine only as a bound value. The table survives, and
  // tableExists matches its name without regard to case.
  const QString hostile = "x'); DROP TABLE pj_rec; --";
  testsql::InsertRow(*db, "pj_rec", {"第1列"}, {hostile});
  testsql::InsertRow(*db, "pj_rec", {"第1列"}, {"ABC"});
  EXPECT_TRUE(db->tableExists("PJ_REC"));
  EXPECT_EQ(db->scalar("SELECT [第1列] FROM pj_rec WHERE [第1列]=?", {hostile}).toString(), hostile);
  // COLLATE NOCASE lets "abc" match "ABC"; the hostile row does not match, so the count is 1.
  EXPECT_EQ(db->scalar("SELECT count(*) FROM pj_rec WHERE [第1列]=?", {"abc"}).toInt(), 1);
  EXPECT_THROW(db->execute("SELECT ?", {}), Error);  // parameter count checked
  // A second statement is refused instead of silently never running.
  EXPECT_THROW(db->execute("DELETE FROM photo; DELETE FROM pj_rec"), Error);
  EXPECT_THROW(db->query("SELECT 1; DELETE FROM pj_rec"), Error);
  // A trailing semicolon, whitespace or comment is not a second statement. execute returns the
  // number of changed rows, here 2.
  EXPECT_EQ(db->scalar("SELECT count(*) FROM pj_rec;  -- all rows").toInt(), 2);
  EXPECT_EQ(db->execute("UPDATE pj_rec SET [第1列]=[第1列];\n"), 2);
}

TEST(DaoDatabase, IdsAreNeverReusedAfterDelete) {
  TempFolder dir;
  auto db = recordDatabase(dir);
  testsql::InsertRow(*db, "pj_rec", {"第1列"}, {"a"});
  const qint64 second = testsql::InsertRow(*db, "pj_rec", {"第1列"}, {"b"});
  db->execute("DELETE FROM pj_rec WHERE ID=?", {second});
  // With AUTOINCREMENT the deleted id is not handed out again. After all rows are deleted and the
  // file reopened, the next id is still second + 2.
  EXPECT_EQ(testsql::InsertRow(*db, "pj_rec", {"第1列"}, {"c"}), second + 1);
  db->execute("DELETE FROM pj_rec");
  db->close();
  auto again = Database::open(dir.file("data_01-A.dat"));
  EXPECT_EQ(testsql::InsertRow(*again, "pj_rec", {"第1列"}, {"d"}), second + 2);
}

TEST(DaoDatabase, BlobsMoveInThousandByteChunks) {
  TempFolder dir;
  auto db = recordDatabase(dir);
  // 0 is empty, 999 is under one 1000-byte chunk, 2000 is exactly two chunks and 2500 is two and a
  // half.
  for (int size : {0, 999, 2000, 2500}) {
    QByteArray bytes(size, Qt::Uninitialized);
    // The byte pattern depends on size, so leftovers from an earlier round would not compare
    // equal.
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + size) & 0xff);
    dir.write("in.bmp", "HEADER" + bytes);
    const qint64 row = testsql::InsertRow(*db, "photo", {"PhotoId"}, {"p"});

    QFile in(dir.file("in.bmp"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The 6-byte "HEADER" prefix is skipped; writeBlobFromDevice reads from wherever the device
    // stands.
    in.seek(6);  // from the current position on
    EXPECT_EQ(writeBlobFromDevice(*db, "photo", "PhotoPicture", row, in), size);
    EXPECT_EQ(blobSize(*db, "photo", "PhotoPicture", row), size);
    if (size == 0) {
      // A zero-length write leaves the column Null, yet blobSize and the read still report 0.
      EXPECT_TRUE(db->query("SELECT PhotoPicture FROM photo WHERE ID=?", {row}).isNull(0)) << "empty stores nothing";
    }

    QFile out(dir.file("out.bmp"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(readBlobToDevice(*db, "photo", "PhotoPicture", row, out), size);
    out.close();
    EXPECT_EQ(dir.read("out.bmp"), bytes) << size;
  }
  EXPECT_THROW(
      [&] {
        QFile in(dir.file("in.bmp"));
        in.open(QIODevice::ReadOnly);
        // Row 999 does not exist, so the write throws instead of adding a row.
        writeBlobFromDevice(*db, "photo", "PhotoPicture", 999, in);
      }(),
      Error);
}

TEST(DaoDatabase, AttachedFilesCopyTablesWithTheirTypes) {
  TempFolder dir;
  auto source = recordDatabase(dir, "data_src.dat");
  testsql::InsertRow(*source, "pj_rec", {"第1列", "第2列", "第3列"}, {"甲", "2024-1-2", "3"});
  testsql::InsertRow(*source, "pj_rec", {"第1列"}, {"乙"});
  source->close();
  // Create then close leaves an empty package file. attach below refuses the missing one instead
  // of making it.
  auto package = Database::open(dir.file("pkg.mhpy"), Database::OpenMode::Create);
  package->close();

  auto db = Database::open(dir.file("data_src.dat"));
  EXPECT_THROW(db->attach(dir.file("missing.mhpy"), "pkg"), Error);
  db->attach(dir.file("pkg.mhpy"), "pkg");
  EXPECT_EQ(db->attachedAlias(dir.file("pkg.mhpy")), QString("pkg"));
  // The copy keeps the declared column types and automatic numbering. After reopening the package,
  // the next row gets ID 3 after the two copied rows.
  db->copyTable("main", "pj_rec", "pkg", "data_pj_rec");
  db->detach("pkg");
  db->close();

  auto copy = Database::open(dir.file("pkg.mhpy"));
  const QList<ColumnInfo> cols = copy->columns("data_pj_rec");
  ASSERT_EQ(cols.size(), 4);
  EXPECT_EQ(cols[2].declaredType, QString("DATE"));
  EXPECT_EQ(cols[3].declaredType, QString("DOUBLE"));
  EXPECT_EQ(copy->scalar("SELECT count(*) FROM data_pj_rec").toInt(), 2);
  // The date inserted as "2024-1-2" was stored as "2024-01-02" and copied as stored.
  EXPECT_EQ(copy->scalar("SELECT [第2列] FROM data_pj_rec WHERE [第1列]=?", {"甲"}), QVariant("2024-01-02"));
  EXPECT_EQ(testsql::InsertRow(*copy, "data_pj_rec", {"第1列"}, {"丙"}), 3);  // still numbered automatically
}

TEST(DaoDatabase, CloseAllClosesOpenRecordsetsAndConnections) {
  TempFolder dir;
  auto db = recordDatabase(dir);
  for (int i = 0; i < 5; ++i) testsql::InsertRow(*db, "pj_rec", {"第1列"}, {QString::number(i)});
  auto other = Database::open(dir.file("data_01-A.dat"));
  Recordset grid = db->query("SELECT * FROM pj_rec ORDER BY ID DESC");
  // The copied handle reports eof after closeAll along with grid.
  Recordset copy = grid;  // a grid model's own handle
  ASSERT_FALSE(grid.eof());
  // Both connections to the same file are counted.
  EXPECT_EQ(openConnectionCount(), 2);

  closeAll();
  EXPECT_EQ(openConnectionCount(), 0);
  EXPECT_FALSE(db->isOpen());
  EXPECT_FALSE(other->isOpen());
  EXPECT_FALSE(grid.isOpen());
  EXPECT_TRUE(copy.eof());
  // A closed Recordset still tells its column count, but its values are invalid, moveNext does
  // nothing and readAll is empty.
  EXPECT_FALSE(grid.value(1).isValid());
  EXPECT_EQ(grid.columnCount(), 4);
  grid.moveNext();  // harmless
  EXPECT_TRUE(grid.readAll().empty());
  EXPECT_TRUE(errorOf([&] { db->execute("DELETE FROM pj_rec"); }).startsWith("数据库已关闭"));

  // Really closed: the file can be swapped and opened afresh.
  ASSERT_TRUE(QFile::rename(dir.file("data_01-A.dat"), dir.file("moved.dat")));
  // Both old connections are really closed, so renaming succeeds and a new open of the moved file
  // sees all 5 rows.
  EXPECT_EQ(Database::open(dir.file("moved.dat"))->scalar("SELECT count(*) FROM pj_rec").toInt(), 5);
}

TEST(DaoDatabase, TransactionsRollBackUnlessCommitted) {
  TempFolder dir;
  auto db = recordDatabase(dir);
  {
    // A Transaction that goes out of scope without commit() rolls back its insert.
    Transaction t = db->transaction();
    testsql::InsertRow(*db, "pj_rec", {"第1列"}, {"lost"});
  }
  EXPECT_EQ(db->scalar("SELECT count(*) FROM pj_rec").toInt(), 0);
  {
    Transaction t = db->transaction();
    testsql::InsertRow(*db, "pj_rec", {"第1列"}, {"kept"});
    t.commit();
  }
  EXPECT_EQ(db->scalar("SELECT count(*) FROM pj_rec").toInt(), 1);
  // The files keep the delete journal mode.
  EXPECT_EQ(db->scalar("PRAGMA journal_mode").toString(), QString("delete"));
}

TEST(DaoDatabase, ReadAllSnapshotsTheRemainingRows) {
  TempFolder dir;
  auto db = recordDatabase(dir);
  // The whole number i given for the DOUBLE column is stored as a real, so row 1 reads back as
  // 1.0.
  for (int i = 1; i <= 3; ++i) testsql::InsertRow(*db, "pj_rec", {"第1列", "第3列"}, {QString("r%1").arg(i), i});
  Recordset rs = db->query("SELECT ID, [第1列], [第3列] FROM pj_rec ORDER BY ID DESC");
  // readAll takes every row from the current position onward, here in descending ID order (rows[0]
  // is "r3"), and leaves the Recordset at eof.
  const auto rows = rs.readAll();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], QVariant("r3"));
  EXPECT_EQ(rows[2][2], QVariant(1.0));
  EXPECT_TRUE(rs.eof());
  // An empty string from integrityCheck means the file is sound.
  EXPECT_EQ(db->integrityCheck(), QString());
}
