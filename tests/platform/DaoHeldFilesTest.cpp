// Which file a lock conflict names: of a connection's own file and the files
// attached to it, the one another program holds, as the system's table of
// locks tells.
#include <gtest/gtest.h>

#include <QDir>

#include "OtherProgram.h"
#include "TempFolder.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoError.h"
#include "platform/DaoHeldFiles.h"

using namespace mh::dao;

namespace {

void makeDatabase(const QString& path) {
  auto db = Database::open(path, Database::OpenMode::Create);
  db->executeScript("CREATE TABLE t (v TEXT);");
  db->close();
}

// What the user reads of a failure: a held file in the one wording alone,
// any other failure after "出错了：".
QString errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return FailureText(e);
  }
  return QString();
}

const QString kInUse = QStringLiteral("数据库文件正被其他程序占用，请关闭该程序后再试：");

}  // namespace

TEST(DaoHeldFiles, TheFileAnotherProgramHoldsIsTheOneNamed) {
  TempFolder dir;
  const QString main = dir.file("mhpy_bill.pr2");
  const QString attached = dir.file("data_01-A.dat");
  makeDatabase(main);
  makeDatabase(attached);
  auto db = Database::open(main);
  db->execute("ATTACH DATABASE ? AS records", {attached});

  // Nobody else holds either file; this connection's own lock is no other program's.
  EXPECT_FALSE(HeldByAnotherProgram(main));
  EXPECT_FALSE(HeldByAnotherProgram(attached));
  db->execute("BEGIN IMMEDIATE");
  db->execute("INSERT INTO records.t VALUES ('mine')");
  EXPECT_FALSE(HeldByAnotherProgram(attached));
  db->execute("ROLLBACK");

  {
    // Another program writes into the attached file: a write into it through
    // the main file's connection names the attached file, not the main one.
    mhtest::OtherProgram other(attached);
    ASSERT_TRUE(other.run("BEGIN EXCLUSIVE; INSERT INTO t VALUES ('theirs');"));
    EXPECT_TRUE(HeldByAnotherProgram(attached));
    EXPECT_FALSE(HeldByAnotherProgram(main));
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO records.t VALUES ('mine')"); }),
              kInUse + QDir::toNativeSeparators(attached));
    other.end();
  }
  EXPECT_FALSE(HeldByAnotherProgram(attached));
  EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO records.t VALUES ('mine')"); }), QString());
  EXPECT_TRUE(errorOf([&] { db->execute("INSERT INTO nowhere VALUES ('mine')"); }).startsWith(QStringLiteral("出错了：")));

  {
    // Held the other way round, the main file is named.
    mhtest::OtherProgram other(main);
    ASSERT_TRUE(other.run("BEGIN EXCLUSIVE; INSERT INTO t VALUES ('theirs');"));
    EXPECT_TRUE(HeldByAnotherProgram(main));
    EXPECT_FALSE(HeldByAnotherProgram(attached));
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO t VALUES ('mine')"); }), kInUse + QDir::toNativeSeparators(main));
  }
  db->close();
}
