// The data layer's door to what the engine does beyond plain statements:
// prepared statements run for many rows, the program's own SQL functions,
// watches on progress and value sizes, read-only looks beside the user's
// work, and the kinds of failure. What is written is read back by the
// sqlite3 tool.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <atomic>

#include "DaoErrorOf.h"
#include "TempFolder.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoError.h"
#include "platform/DaoPreparedStatement.h"
#include "platform/DaoRegistry.h"

using namespace mh::dao;

namespace {

// What the sqlite3 tool prints for sql on file, lines joined by "\n".
QString sqliteTool(const QString& file, const QString& sql) {
  QProcess tool;
  tool.start(QStringLiteral("sqlite3"), {file, sql});
  if (!tool.waitForFinished(30000)) return QStringLiteral("(sqlite3 did not finish)");
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString errorOf(const std::function<void()>& f) { return mhtest::daoErrorOf(f); }

ErrorKind kindOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.kind();
  }
  return ErrorKind::Refused;
}

std::shared_ptr<Database> tableDatabase(const TempFolder& dir) {
  auto db = Database::open(dir.file("t.dat"), Database::OpenMode::Create);
  db->executeScript(
      "CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, a TEXT COLLATE NOCASE, b DOUBLE, c INTEGER, d BLOB);");
  return db;
}

}  // namespace

TEST(DaoPreparedStatement, RunsOnceForEveryRowWithTheValuesBoundSince) {
  TempFolder dir;
  auto db = tableDatabase(dir);
  {
    PreparedStatement insert(*db, "INSERT INTO t (a, b, c, d) VALUES (?, ?, ?, ?)");
    // Raw bytes, not copied: the buffer is reused for the next row.
    QByteArray buffer = "甲乙";
    insert.bindUtf8(1, buffer.constData(), buffer.size());
    insert.bindDouble(2, 12.5);
    insert.bindInteger(3, 7);
    insert.bindNull(4);
    insert.run();
    buffer = "丙";
    insert.bindUtf8(1, buffer.constData(), buffer.size());
    insert.run();  // what was not bound again is Null: every run lets go of its values
    insert.run({QStringLiteral("丁"), 3, QVariant(), QByteArray("\x01\x02", 2)});
    // Values bound for a row that is never run leave nothing behind.
    insert.bindUtf8(1, "x", 1);
    insert.unbind();
    insert.run();
  }
  db->close();
  EXPECT_EQ(sqliteTool(dir.file("t.dat"),
                       "SELECT ID, a, typeof(b), b, typeof(c), c, hex(d) FROM t ORDER BY ID"),
            "1|甲乙|real|12.5|integer|7|\n"
            "2|丙|null||null||\n"
            "3|丁|real|3.0|null||0102\n"
            "4||null||null||");
}

TEST(DaoPreparedStatement, FailuresAreToldAndWriteNothing) {
  TempFolder dir;
  auto db = tableDatabase(dir);
  EXPECT_TRUE(errorOf([&] { PreparedStatement(*db, "INSERT INTO nowhere VALUES (?)"); }).startsWith("SQL语句有误（"));
  PreparedStatement insert(*db, "INSERT INTO t (ID, a) VALUES (?, ?)");
  EXPECT_TRUE(errorOf([&] { insert.bindNull(3); }).startsWith("参数无法绑定（"));
  insert.run({1, QStringLiteral("a")});
  const QString twice = errorOf([&] { insert.run({1, QStringLiteral("b")}); });
  EXPECT_TRUE(twice.startsWith("写入失败（")) << twice.toStdString();
  // The statement is reset after the failure: the next row goes in.
  insert.run({2, QStringLiteral("c")});
  EXPECT_EQ(sqliteTool(dir.file("t.dat"), "SELECT ID, a FROM t ORDER BY ID"), "1|a\n2|c");
}

TEST(DaoFunctions, ScalarAndAggregateFunctionsSeeTheirArgumentsAndData) {
  TempFolder dir;
  auto db = tableDatabase(dir);
  db->executeScript(
      "INSERT INTO t (a, b, c) VALUES ('x', 1.5, 1), ('x', 2.25, 2), ('y', NULL, 3), ('长文字', 4, NULL);");

  // A scalar: the type and bytes of its argument, and a prefix given as data.
  static const char prefix[] = "arg:";
  const auto describe = [](FunctionCall& call) {
    const char* names[] = {"null", "integer", "real", "text", "blob"};
    const QByteArray text = QByteArray(static_cast<const char*>(call.data())) +
                            names[int(call.type(0))] + '/' + QByteArray::number(call.bytes(0)) + '/' +
                            call.utf8(0).toByteArray();
    call.returnText(text);
  };
  ASSERT_TRUE(db->defineFunction("describe", 1, {}, describe, const_cast<char*>(prefix)));
  EXPECT_EQ(db->scalar("SELECT group_concat(describe(a) || ',' || describe(b) || ',' || describe(c), ';') FROM t")
                .toString(),
            "arg:text/1/x,arg:real/3/1.5,arg:integer/1/1;"
            "arg:text/1/x,arg:real/4/2.25,arg:integer/1/2;"
            "arg:text/1/y,arg:null/0/,arg:integer/1/3;"
            "arg:text/9/长文字,arg:real/3/4.0,arg:null/0/");

  // An aggregate keeping its state per group: the count and the sum of the
  // whole numbers; NULL for a group that had no row.
  struct Tally {
    qint64 rows;
    double sum;
  };
  const auto step = [](FunctionCall& call) {
    auto* tally = static_cast<Tally*>(call.groupState(sizeof(Tally)));
    if (!tally) return call.returnNoMemory();
    ++tally->rows;
    if (call.type(0) != ValueType::Null) tally->sum += call.real(0);
  };
  const auto finish = [](FunctionCall& call) {
    const auto* tally = static_cast<Tally*>(call.groupState(0));
    if (!tally) return call.returnNull();
    call.returnText(QByteArray::number(tally->rows) + '/' + QByteArray::number(tally->sum));
  };
  ASSERT_TRUE(db->defineAggregate("tally", 1, {.deterministic = true}, step, finish));
  EXPECT_EQ(db->scalar("SELECT group_concat(a || '=' || s, ';') FROM (SELECT a, tally(b) s FROM t GROUP BY a ORDER BY a)")
                .toString(),
            "x=2/3.75;y=1/0;长文字=1/4");
  EXPECT_FALSE(db->scalar("SELECT tally(b) FROM t WHERE 0").isValid());

  // A failing call fails its statement; a removed function is unknown.
  ASSERT_TRUE(db->defineFunction("refuse", 1, {}, [](FunctionCall& call) { call.returnError("refused here"); }));
  EXPECT_TRUE(errorOf([&] { db->scalar("SELECT refuse(a) FROM t"); }).contains("refused here"));
  db->removeFunction("refuse", 1);
  EXPECT_TRUE(errorOf([&] { db->scalar("SELECT refuse(a) FROM t"); }).contains("no such function"));
}

TEST(DaoFunctions, ValuesReturnedAndPassedThroughKeepTheirTypes) {
  TempFolder dir;
  auto db = tableDatabase(dir);
  // returnValue(slot): the value of a QVariant chosen by the argument.
  const auto pick = [](FunctionCall& call) {
    switch (call.integer(0)) {
      case 0:
        return call.returnValue(QVariant());
      case 1:
        return call.returnValue(qlonglong(42));
      case 2:
        return call.returnValue(2.5);
      case 3:
        return call.returnValue(QByteArray("\xff", 1));
      case 4:
        return call.returnValue(QStringLiteral("文字"));
      default:
        return call.returnArgument(1);
    }
  };
  ASSERT_TRUE(db->defineFunction("pick", 2, {}, pick));
  // The engine's own typeof() and quote() tell what came back.
  QStringList told;
  for (const char* call : {"pick(0, 0)", "pick(1, 0)", "pick(2, 0)", "pick(3, 0)", "pick(4, 0)", "pick(9, 7.75)",
                           "pick(9, 5)", "pick(9, x'0a0b')"})
    told << db->scalar(QStringLiteral("SELECT typeof(%1) || ' ' || quote(%1)").arg(QLatin1String(call))).toString();
  EXPECT_EQ(told, QStringList({"null NULL", "integer 42", "real 2.5", "blob X'FF'", "text '文字'", "real 7.75",
                               "integer 5", "blob X'0A0B'"}));
}

TEST(DaoFunctions, ProgramOnlyFunctionsAreNotCalledFromAFilesSchema) {
  TempFolder dir;
  auto db = tableDatabase(dir);
  ASSERT_TRUE(db->defineFunction("twice", 1, {.programStatementsOnly = true},
                                 [](FunctionCall& call) { call.returnInteger(call.integer(0) * 2); }));
  EXPECT_EQ(db->scalar("SELECT twice(21)").toLongLong(), 42);
  // A view is part of the file: another program could have written it.
  db->execute("CREATE VIEW doubled AS SELECT twice(c) FROM t");
  db->execute("INSERT INTO t (c) VALUES (4)");
  EXPECT_TRUE(errorOf([&] { db->scalar("SELECT * FROM doubled"); }).contains("unsafe use of twice"));
}

TEST(DaoWatches, AProgressWatchStopsAStatementAndTheSizeLimitRefusesLargeValues) {
  TempFolder dir;
  auto db = tableDatabase(dir);
  const QString longCount = QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000000) SELECT count(*) FROM n");
  int asked = 0;
  db->watchProgress(1000, [&] { return ++asked < 5; });
  EXPECT_EQ(kindOf([&] { db->scalar(longCount); }), ErrorKind::Interrupted);
  EXPECT_EQ(asked, 5);
  // The watch ended, a statement runs to its end.
  db->watchProgress(0, {});
  EXPECT_EQ(db->scalar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                       "SELECT count(*) FROM n")
                .toLongLong(),
            100000);

  // The limit holds for a value and for the row made of the values.
  const int before = db->limitValueSize(2000);
  EXPECT_GE(before, 1000000);
  EXPECT_EQ(kindOf([&] { db->execute("INSERT INTO t (a) VALUES (?)", {QString(2001, 'x')}); }), ErrorKind::TooBig);
  db->execute("INSERT INTO t (a) VALUES (?)", {QString(1500, 'x')});
  EXPECT_EQ(db->limitValueSize(before), 2000);
  db->execute("INSERT INTO t (a) VALUES (?)", {QString(2001, 'x')});
  EXPECT_EQ(db->scalar("SELECT group_concat(length(a)) FROM t").toString(), "1500,2001");
}

TEST(DaoReadOnlyLook, AWorkersConnectionOnlyReadsAndIsNotListed) {
  TempFolder dir;
  auto db = tableDatabase(dir);
  db->execute("INSERT INTO t (a) VALUES ('kept')");
  db->close();
  ASSERT_EQ(openConnectionCount(), 0);

  const QString uri = QString::fromUtf8(QUrl::fromLocalFile(dir.file("t.dat")).toEncoded()) +
                      QStringLiteral("?mode=ro&immutable=1");
  for (const QString& name : {dir.file("t.dat"), uri}) {
    auto look = Database::openReadOnly(name);
    EXPECT_EQ(openConnectionCount(), 0);  // closeAll() leaves it to its own thread
    EXPECT_EQ(look->scalar("SELECT a FROM t").toString(), "kept");
    EXPECT_TRUE(look->isReadOnly("main"));
    EXPECT_EQ(kindOf([&] { look->execute("DELETE FROM t"); }), ErrorKind::Unwritable);
    look->close();
  }
  EXPECT_EQ(kindOf([&] { Database::openReadOnly(dir.file("none.dat")); }), ErrorKind::CannotOpen);
  EXPECT_EQ(sqliteTool(dir.file("t.dat"), "SELECT a FROM t"), "kept");

  auto writer = Database::open(dir.file("t.dat"));
  EXPECT_FALSE(writer->isReadOnly("main"));
  writer->close();
}

TEST(DaoCatalogue, ColumnMetadataTellsCollationAndAutomaticNumbers) {
  TempFolder dir;
  auto db = tableDatabase(dir);
  const auto metadata = [&](const QString& column) {
    const ColumnMetadata m = db->columnMetadata("main", "t", column);
    return m.collation + (m.autoIncrement ? "+auto" : "");
  };
  EXPECT_EQ(metadata("ID"), "BINARY+auto");
  EXPECT_EQ(metadata("a"), "NOCASE");
  EXPECT_EQ(metadata("b"), "BINARY");
  EXPECT_EQ(metadata("nothing"), "");
}

// The engine's result codes as its documentation numbers them.
TEST(DaoError, EngineCodesAreToldByKind) {
  const struct {
    int code;
    ErrorKind kind;
  } cases[] = {
      {0, ErrorKind::Refused},      {1, ErrorKind::Other},         {3, ErrorKind::Unwritable},
      {5, ErrorKind::InUse},        {6, ErrorKind::InUse},         {261, ErrorKind::InUse},  // BUSY_RECOVERY
      {7, ErrorKind::OutOfMemory},  {8, ErrorKind::Unwritable},    {9, ErrorKind::Interrupted},
      {10, ErrorKind::DiskIo},      {266, ErrorKind::DiskIo},  // IOERR_READ
      {11, ErrorKind::Damaged},     {26, ErrorKind::Damaged},      {13, ErrorKind::DiskFull},
      {14, ErrorKind::CannotOpen},  {18, ErrorKind::TooBig},       {19, ErrorKind::Other},  // CONSTRAINT
      {21, ErrorKind::Other},  // MISUSE
  };
  for (const auto& c : cases) EXPECT_EQ(Error("x", c.code).kind(), c.kind) << c.code;
  // A failure told in the program's words keeps the kind it was given.
  for (ErrorKind kind : {ErrorKind::Refused, ErrorKind::InUse, ErrorKind::Interrupted, ErrorKind::DiskFull,
                         ErrorKind::Unwritable, ErrorKind::CannotOpen, ErrorKind::DiskIo, ErrorKind::TooBig,
                         ErrorKind::OutOfMemory, ErrorKind::Damaged, ErrorKind::Other})
    EXPECT_EQ(Error("x", kind).kind(), kind) << int(kind);
  EXPECT_EQ(Error("x", ErrorKind::Interrupted).sqliteCode(), 9);
}
