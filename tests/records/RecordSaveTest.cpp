// Saving a record: first save and rebuilds, refusals never reported as saved, stored rows never written over,
// numbers never given twice, other programs holding the files, and the statistics preparation.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QThread>
#include <QProcess>
#include <QQueue>
#include <sqlite3.h>

#include <cstring>

#include "FailingRename.h"
#include "OtherProgram.h"
#include "RecordFixture.h"
#include "billmodel/BlockNumber.h"
#include "common/DbFiles.h"
#include "platform/DaoError.h"
#include "platform/ScriptedDialogs.h"
#include "records/NewRecord.h"
#include "records/NumberControl.h"
#include "records/RecordSaver.h"
#include "records/RecordGridPages.h"
#include "records/RecordPhotos.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

// The window side of the save: blocks as texts, a grid that lists the file.
class FakeHost : public RecordSaveHost {
 public:
  explicit FakeHost(const RecordStore& store) : store_(store) {}
  QVector<QString> texts;  // block 1 at index 0
  QString& text(int block) { return texts[blockIndexOf(block)]; }
  int rolePrompts = 0;
  bool confirmRoles = true;
  RecordDatabaseMode lastMode = RecordDatabaseMode::New;
  int selectedRow = 0;

  QVector<QString> blockTexts() const override { return texts; }
  void setBlockText(int block, const QString& text) override { this->text(block) = text; }
  // Whether the canvas shows photo box k; every box by default.
  std::function<bool(int)> boxShown = [](int) { return true; };
  int boxesRemovedCalls = 0;
  bool photoBoxShown(int k) const override { return boxShown(k); }
  void photoBoxesRemoved() override { ++boxesRemovedCalls; }
  // Questions answered from answers; with none left, no (ok for the photos).
  QQueue<bool> answers;
  QStringList asked;
  QList<SaveQuestion> questions;
  // Runs while a question (or the statistics preparation) is open: what
  // another program does meanwhile.
  std::function<void()> whileAsked;
  bool ask(SaveQuestion question, const QString& text) override {
    asked << text;
    questions << question;
    if (whileAsked) whileAsked();
    if (!answers.isEmpty()) return answers.dequeue();
    return question == SaveQuestion::KeepPhotoChanges;
  }
  // Confirms once, as the user who leaves the preparation after a failure;
  // with chosenRoles, after choosing those roles instead of the ones shown.
  QString buildFailure;
  QVector<StatisticRole> chosenRoles;
  bool confirmStatisticRoles(RecordDatabaseMode mode, int, const QVector<StatisticRole>& roles,
                             StatisticRolesBuild& build) override {
    ++rolePrompts;
    lastMode = mode;
    if (whileAsked) whileAsked();
    if (!confirmRoles) return false;
    buildFailure = build.buildWithRoles(chosenRoles.isEmpty() ? roles : chosenRoles);
    return buildFailure.isEmpty();
  }
  void reloadGrid() override {}
  int gridRowOfId(qint64 id) const override {
    return int(RecordGridPages(store_).idsUnder({}).indexOf(id)) + 1;
  }
  void selectGridRow(int row) override { selectedRow = row; }
  void setNewRecordEnabled(bool) override {}
  void releaseRecordDatabase() override {}

 private:
  const RecordStore& store_;
};

class RecordSaveTest : public RecordFixture {
 protected:
  // An empty record database holding one stored record, and a rebuild of it
  // that keeps the old file in backup/set1.
  RecordDatabaseBuild rebuildOfOneStoredRecord() {
    buildEmpty();
    RecordWriter(store()).save(bill.tpl, record({"K0000", "旧", "1"}));
    RecordDatabaseBuild build;
    build.templatePath = recordTemplate();
    build.targetPath = recordDb();
    build.backupFolder = folder.file(QStringLiteral("backup/set1"));
    build.roles = roles();
    return build;
  }
  void SetUp() override {
    RecordFixture::SetUp();
    setBlocks({{"号码", "0", "C/1/K0001"}, {"客户", "0"}, {"金额", "2"}});
    bill.numberControl.value = QStringLiteral("K0001");
  }
  RecordSaver saver(FakeHost& host) {
    return RecordSaver(bill, state, photos, host,
                       {recordDb(), recordTemplate(), mainDb(), folder.file(QStringLiteral("backup"))});
  }
  // The bill's counter as the main database and the open bill hold it.
  void setCounter(const char* counter) {
    auto db = dao::Database::open(mainDb());
    db->execute(QStringLiteral("UPDATE zhong SET NumberCounter=?"), {QString::fromUtf8(counter)});
    db->close();
    bill.numberControl = OpenNumberControl(QString::fromUtf8(counter));
  }
  // Every record as "ID|block 1|block 2|block 3", read with plain SQL.
  QStringList storedRows() const {
    auto db = dao::Database::open(recordDb());
    QStringList rows;
    for (const QVariantList& r :
         db->query(QStringLiteral("SELECT ID, [第1列], [第2列], [第3列] FROM pj_rec ORDER BY ID")).readAll())
      rows << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString() + u'|' + r[3].toString();
    db->close();
    return rows;
  }
  // What the sqlite3 program prints for sql on file: read without the data layer.
  static QString plainSql(const QString& file, const char* sql) {
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), {file, QString::fromUtf8(sql)});
    EXPECT_TRUE(tool.waitForFinished());
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
  }
  QString storedCounter() const {
    auto db = dao::Database::open(mainDb());
    const QString v = db->scalar(QStringLiteral("SELECT NumberCounter FROM zhong")).toString();
    db->close();
    return v;
  }

  ShownRecordState state;
  PhotoBuffer photos;
  DialogScript script;
};

TEST_F(RecordSaveTest, FirstSaveBuildsTheDatabaseStoresOnceAndAdvancesTheNumber) {
  RecordStore store = this->store();
  FakeHost host(store);
  state.newPending = true;
  host.texts = PrepareNewRecord(bill, {"", "", ""}, 1).texts;
  EXPECT_EQ(host.text(1), "K0001");
  host.text(2) = QStringLiteral("甲'乙");
  host.text(3) = QStringLiteral("12.5");
  RecordSaver s = saver(host);
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_EQ(host.rolePrompts, 1);
  EXPECT_EQ(host.lastMode, RecordDatabaseMode::New);
  EXPECT_EQ(store.count(), 1);  // the builder's record is the save's record: no second insert
  EXPECT_EQ(bill.numberControl.value, "K0002");
  EXPECT_EQ(storedCounter(), "K0002");
  EXPECT_FALSE(state.newPending);
  EXPECT_FALSE(state.changed);
  EXPECT_EQ(host.selectedRow, 1);
  EXPECT_TRUE(s.lastReport().contains("【成功保存1】")) << s.lastReport().toStdString();
  EXPECT_TRUE(s.lastReport().contains("号码控制：K0001"));

  // Saving the same record again updates it: one row, the number stays.
  state.id = s.lastSavedId();
  host.text(2) = QStringLiteral("丙");
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_EQ(store.count(), 1);
  EXPECT_EQ(store.recordById(0).text(2), "丙");
  EXPECT_EQ(storedCounter(), "K0002");

  // A second new record gets the next number, once.
  state.newPending = true;
  host.texts = PrepareNewRecord(bill, host.texts, 2).texts;
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_EQ(store.count(), 2);
  EXPECT_EQ(store.recordById(0).text(1), "K0002");
  EXPECT_EQ(storedCounter(), "K0003");
  EXPECT_EQ(host.rolePrompts, 1);
  // The engine shows nothing itself: record entry shows what it hands back.
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST_F(RecordSaveTest, RefusalsAndFailuresAreNeverReportedAsSaved) {
  RecordStore store = this->store();
  FakeHost host(store);
  host.texts = {"", "", ""};
  RecordSaver s = saver(host);
  state.changed = true;
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Refused);
  ASSERT_FALSE(s.notices().isEmpty());
  EXPECT_EQ(s.notices().last().text, "各字块的文字内容不可以全部空白！");
  EXPECT_TRUE(state.changed);

  // Leaving the statistics preparation stores nothing and makes no file.
  host.texts = {"K0001", "a", "1"};
  state.newPending = true;
  host.confirmRoles = false;
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Cancelled);
  EXPECT_FALSE(QFile::exists(recordDb()));
  EXPECT_EQ(storedCounter(), "K0001");

  // A value its column cannot take: a message naming the block, nothing stored.
  host.confirmRoles = true;
  buildEmpty();
  host.text(3) = QStringLiteral("十二");
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Failed);
  ASSERT_FALSE(s.notices().isEmpty());
  EXPECT_TRUE(s.notices().last().text.contains("字块3【金额】")) << s.notices().last().text.toStdString();
  EXPECT_EQ(store.count(), 0);
  EXPECT_EQ(storedCounter(), "K0001");

  // The record shown is no longer in the file (deleted, or restored away):
  // the save says so and asks; "否" writes nothing, over no other record.
  host.text(3) = QStringLiteral("12");
  state.newPending = false;
  state.id = 77;
  state.changed = true;
  const qint64 other = RecordWriter(store).save(bill.tpl, record({"K0000", "b", "1"}));
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Refused);
  ASSERT_FALSE(host.asked.isEmpty());
  EXPECT_TRUE(host.asked.last().contains("ID：77")) << host.asked.last().toStdString();
  EXPECT_EQ(host.questions.last(), SaveQuestion::SaveAsNewRecord);
  EXPECT_EQ(store.count(), 1);
  EXPECT_EQ(store.recordById(other).text(2), "b");
  EXPECT_TRUE(state.changed);

  // No record shown at all (blank blocks after a reload): the newest record
  // is not taken instead.
  state.id = 0;
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Refused);
  EXPECT_EQ(store.recordById(other).text(2), "b");

  // "是" stores the blocks as a record of their own, with the next number.
  host.answers.enqueue(true);
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_EQ(store.count(), 2);
  EXPECT_EQ(store.recordById(other).text(2), "b");
  EXPECT_EQ(store.recordById(0).text(2), "a");
  EXPECT_EQ(storedCounter(), "K0002");
}

// A restore put back a main database without the open bill type (the window
// keeps what it loaded): no step writes for it any more, and none says it did.
TEST_F(RecordSaveTest, NothingIsWrittenForABillTypeTheMainDatabaseNoLongerHas) {
  buildEmpty();
  RecordStore store = this->store();
  FakeHost host(store);
  RecordSaver s = saver(host);
  state.newPending = true;
  host.texts = PrepareNewRecord(bill, {"", "甲", "1"}, 2).texts;
  ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved);
  const QStringList before = storedRows();
  ASSERT_EQ(before, QStringList{"1|K0001|甲|1"});

  // The restored main database: the schema with another bill type only.
  const QString restored = folder.file(QStringLiteral("restored.pr2"));
  {
    auto db = dao::Database::open(restored, dao::Database::OpenMode::Create);
    db->executeScript(schema("main_db.sql"));
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称]) VALUES ('01-B', '发票')"));
    db->close();
  }
  ASSERT_TRUE(QFile::remove(mainDb()));
  ASSERT_TRUE(QFile::copy(restored, mainDb()));

  const auto refusedWithNothingWritten = [&](RecordSaver::Outcome outcome) {
    EXPECT_EQ(outcome, RecordSaver::Outcome::Failed);
    ASSERT_FALSE(s.notices().isEmpty());
    EXPECT_TRUE(s.notices().last().text.contains("票种【01-A】已不在主数据库中")) << s.notices().last().text.toStdString();
    EXPECT_FALSE(s.lastReport().contains("成功")) << s.lastReport().toStdString();
    EXPECT_EQ(storedRows(), before);
  };
  // A new record.
  state.newPending = true;
  host.texts = PrepareNewRecord(bill, host.texts, 2).texts;
  refusedWithNothingWritten(s.save());
  // The shown record changed and saved over its row.
  state.newPending = false;
  state.id = 1;
  state.storedTexts = {"K0001", "甲", "1"};
  host.texts = {"K0001", "乙", "1"};
  refusedWithNothingWritten(s.save());

  // The counter alone: an UPDATE that changes no row is a failure.
  EXPECT_THROW(BillTemplateStore(mainDb()).storeNumberCounter(QStringLiteral("01-A"), QStringLiteral("K0009")),
               dao::Error);
  // The statistics preparation builds nothing for it either.
  EXPECT_NE(s.prepareStatistics(RecordDatabaseMode::New), RecordSaver::Outcome::Saved);
  EXPECT_TRUE(host.buildFailure.contains("票种【01-A】已不在主数据库中")) << host.buildFailure.toStdString();
  EXPECT_EQ(storedRows(), before);
  EXPECT_FALSE(QDir(folder.file(QStringLiteral("backup"))).exists() &&
               !QDir(folder.file(QStringLiteral("backup"))).isEmpty());
}

// A record shown and changed in the blocks goes over its stored row only
// while that row is as the blocks were loaded from it: a row replaced
// underneath (a restore put back another set, another program wrote it) is
// not written over, whatever the user answers.
TEST_F(RecordSaveTest, AStoredRowChangedSinceItWasShownIsNeverWrittenOver) {
  buildEmpty();
  {
    auto db = dao::Database::open(recordDb());
    db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列], [第2列], [第3列]) VALUES ('K0000', '甲', 1)"));
    db->close();
  }
  RecordStore store = this->store();
  FakeHost host(store);
  RecordSaver s = saver(host);
  // Shown as stored, then changed in the blocks.
  state.id = 1;
  state.storedTexts = {"K0000", "甲", "1"};
  state.changed = true;
  host.texts = {"K0000", "改", "1"};
  // Meanwhile the row in the file is replaced.
  {
    auto db = dao::Database::open(recordDb());
    db->execute(QStringLiteral("UPDATE pj_rec SET [第2列] = '别处' WHERE ID = 1"));
    db->close();
  }
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Refused);  // "否"
  ASSERT_EQ(host.questions.size(), 1);
  EXPECT_EQ(host.questions.last(), SaveQuestion::SaveAsNewRecord);
  EXPECT_TRUE(host.asked.last().contains(QStringLiteral("已被替换或改动"))) << host.asked.last().toStdString();
  EXPECT_EQ(storedRows(), QStringList{"1|K0000|别处|1"});

  // "是": the blocks go in as a record of their own; the replaced row stays.
  host.answers.enqueue(true);
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Saved);
  const QStringList rows = storedRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0], "1|K0000|别处|1");
  EXPECT_TRUE(rows[1].startsWith("2|") && rows[1].endsWith("|改|1")) << rows[1].toStdString();

  // A row still as it was shown is updated without a question.
  state.id = 1;
  state.storedTexts = {"K0000", "别处", "1"};
  state.newPending = false;
  host.texts = {"K0000", "改过", "1"};
  host.questions.clear();
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_TRUE(host.questions.isEmpty());
  EXPECT_EQ(storedRows().value(0), "1|K0000|改过|1");
}

TEST_F(RecordSaveTest, EveryRecordTypedWithoutNewTakesItsNumberOnce) {
  setCounter("No.000100");
  RecordStore store = this->store();
  FakeHost host(store);
  RecordSaver s = saver(host);

  // A bill type without a record database: typed into, 保存, roles confirmed.
  host.texts = {"", "甲", "12.5"};
  ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_EQ(host.lastMode, RecordDatabaseMode::New);
  EXPECT_EQ(storedRows(), QStringList{"1|No.000100|甲|12.5"});
  EXPECT_EQ(storedCounter(), "No.000101");
  EXPECT_EQ(bill.numberControl.value, "No.000101");
  EXPECT_EQ(host.text(1), "No.000100");
  EXPECT_TRUE(s.lastReport().contains("号码控制：No.000100")) << s.lastReport().toStdString();

  // Saved again, it is the same record: the counter moves no further.
  state.id = s.lastSavedId();
  host.text(2) = QStringLiteral("乙");
  ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_EQ(storedRows(), QStringList{"1|No.000100|乙|12.5"});
  EXPECT_EQ(storedCounter(), "No.000101");

  // Blank blocks after a reload, typed into (the number block too): "是"
  // stores a record with the counter's number, not the text typed there.
  state = ShownRecordState{};
  host.texts = {"手写", "丙", "3"};
  host.answers.enqueue(true);
  ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_EQ(storedRows().value(1), "2|No.000101|丙|3");
  EXPECT_EQ(storedCounter(), "No.000102");
  EXPECT_FALSE(s.lastReport().contains("已被保存过的记录使用")) << s.lastReport().toStdString();

  // A stored record that left the file (restored away) stored again as a
  // new record takes the next number like every new record: the number
  // printed on it may be another stored record's by now.
  state.id = 77;
  host.texts = {"No.000050", "丁", "4"};
  host.answers.enqueue(true);
  ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_EQ(storedRows().value(2), "3|No.000102|丁|4");
  EXPECT_EQ(host.text(1), "No.000102");
  EXPECT_EQ(storedCounter(), "No.000103");

  // A counter with no number left takes no typed record.
  setCounter("数字超位");
  state = ShownRecordState{};
  host.texts = {"", "戊", "5"};
  host.answers.enqueue(true);
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Refused);
  ASSERT_EQ(s.notices().size(), 1);
  EXPECT_TRUE(s.notices()[0].text.startsWith("号码控制已经超位")) << s.notices()[0].text.toStdString();
  EXPECT_EQ(storedRows().size(), 3);
}

TEST_F(RecordSaveTest, FewerBlocksThanColumnsSaveWithoutAskingAndKeepTheOtherColumns) {
  buildEmpty();
  {
    auto db = dao::Database::open(recordDb());
    db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列], [第2列], [第3列]) VALUES ('K0000', '旧', 7)"));
    db->close();
  }
  setBlocks({{"号码", "0", "C/1/K0001"}, {"客户", "0"}});  // the amount block was removed
  RecordStore store = this->store();
  FakeHost host(store);
  RecordSaver s = saver(host);

  state.newPending = true;
  host.texts = {"K0001", "新"};
  ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved) << s.notices().value(0).text.toStdString();
  state.id = 1;  // the older record, shown and changed
  state.storedTexts = store.recordById(1).texts;
  host.texts = {"K0000", "改"};
  ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved);

  EXPECT_TRUE(host.asked.isEmpty()) << host.asked.join("/").toStdString();
  EXPECT_EQ(host.rolePrompts, 0);
  EXPECT_EQ(storedRows(), QStringList({"1|K0000|改|7", "2|K0001|新|"}));
  EXPECT_EQ(storedCounter(), "K0002");
}

// Another program stores a record of the same series while this save runs,
// just after the save has read the highest stored number: it has to wait for
// the save's transaction, so no number is stored twice.
TEST_F(RecordSaveTest, ASecondWriterAfterTheNumberIsReadCannotStoreTheSameNumber) {
  buildEmpty();
  RecordStore store = this->store();
  FakeHost host(store);
  RecordSavePaths paths{recordDb(), recordTemplate(), mainDb(), folder.file(QStringLiteral("backup")), store};
  RecordSaver s(bill, state, photos, host, paths);

  struct SecondWriter {
    std::shared_ptr<dao::Database> db;
    bool numberRead = false;
    QString outcome;  // "stored", or "waited" when it found the file locked
  } second{dao::Database::open(recordDb())};
  sqlite3_busy_timeout(second.db->handle(), 50);
  // Runs as each statement of the save's connection starts.
  const auto onStatement = [](unsigned, void* context, void*, void* sql) -> int {
    auto& w = *static_cast<SecondWriter*>(context);
    if (!w.outcome.isEmpty()) return 0;
    if (w.numberRead) {
      try {
        w.db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列], [第2列]) VALUES ('K0001', '别处')"));
        w.outcome = QStringLiteral("stored");
      } catch (const dao::Error&) {
        w.outcome = QStringLiteral("waited");
      }
    } else if (std::strstr(static_cast<const char*>(sql), "MAX(")) {
      w.numberRead = true;
    }
    return 0;
  };
  sqlite3* saving = store.connection().handle();
  sqlite3_trace_v2(saving, SQLITE_TRACE_STMT, onStatement, &second);

  state.newPending = true;
  host.texts = {"K0001", "本机", "1"};
  const RecordSaver::Outcome outcome = s.save();
  sqlite3_trace_v2(saving, 0, nullptr, nullptr);
  second.db->close();

  ASSERT_EQ(outcome, RecordSaver::Outcome::Saved) << s.notices().value(0).text.toStdString();
  EXPECT_EQ(second.outcome, "waited");
  EXPECT_EQ(storedRows(), QStringList{"1|K0001|本机|1"});
  EXPECT_EQ(storedCounter(), "K0002");
}

TEST_F(RecordSaveTest, ExtraBlocksAskAndSupplementKeepingTheRecords) {
  buildEmpty();
  RecordStore store = this->store();
  RecordWriter(store).save(bill.tpl, record({"K0000", "旧", "1"}));
  bill.tpl.addBlock(TemplateBlock{.mnemonic = QStringLiteral("日期"), .statRole = QStringLiteral("1")});
  bill.tpl.addBlock(TemplateBlock{.mnemonic = QStringLiteral("数量"), .statRole = QStringLiteral("2")});
  FakeHost host(store);
  host.texts = {"K0001", "新", "2", "2024-3-1", "3"};
  state.newPending = true;
  RecordSaver s = saver(host);

  EXPECT_EQ(s.save(), RecordSaver::Outcome::Cancelled);  // No to the question
  ASSERT_FALSE(host.asked.isEmpty());
  EXPECT_EQ(host.questions.last(), SaveQuestion::SupplementColumns);
  EXPECT_EQ(host.asked.last(), RecordSaver::mismatchQuestion(3, 5));
  EXPECT_EQ(host.asked.last(), "当前数据库中有3个位置，但您新建的字块数为5，您需要补充指定");
  EXPECT_EQ(store.blockColumnCount(), 3);

  host.answers.enqueue(true);
  EXPECT_EQ(s.save(), RecordSaver::Outcome::Saved);
  EXPECT_EQ(host.lastMode, RecordDatabaseMode::Supplement);
  EXPECT_EQ(store.blockColumnCount(), 5);
  EXPECT_EQ(store.count(), 2);
  EXPECT_EQ(store.recordById(0).texts, QVector<QString>({"K0001", "新", "2", "2024-03-01", "3"}));
  EXPECT_EQ(storedCounter(), "K0002");
}

// The shown record's row is compared with what was loaded in the
// transaction that writes it, after every question: what another program
// did to the row while the supplement question or the statistics
// preparation was open is never written over. Asked, the record goes in as
// a new one with the next number, in a transaction of its own; "否" writes
// no record and reports no save.
TEST_F(RecordSaveTest, ARowChangedUnderAnOpenQuestionIsKeptAndTheRecordGoesInAsANewNumberedOne) {
  const struct {
    const char* name;
    bool duringRoles;     // else during the supplement question
    const char* change;   // what the other program does to row 2
    const char* asked;    // what the save then says of the row
    bool storeAsNew;
    QStringList rows;     // ID|block 1|block 2|block 3 afterwards
  } cases[] = {
      {"changed, no", false, "UPDATE pj_rec SET [第2列]='别处' WHERE ID=2", "已被替换或改动", false,
       {"1|K0001|甲|1", "2|K0002|别处|2"}},
      {"changed, yes", false, "UPDATE pj_rec SET [第2列]='别处' WHERE ID=2", "已被替换或改动", true,
       {"1|K0001|甲|1", "2|K0002|别处|2", "3|K0003|乙改|2"}},
      {"deleted, yes", true, "DELETE FROM pj_rec WHERE ID=2", "已不在记录数据库中", true,
       {"1|K0001|甲|1", "3|K0003|乙改|2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(recordDb());
    setBlocks({{"号码", "0", "C/1/K0001"}, {"客户", "0"}, {"金额", "2"}});
    buildEmpty();
    {
      const RecordWriter filler(store());
      filler.save(bill.tpl, record({"K0001", "甲", "1"}));
      filler.save(bill.tpl, record({"K0002", "乙", "2"}));
    }
    setCounter("K0003");
    bill.tpl.addBlock(TemplateBlock{.mnemonic = QStringLiteral("备注")});
    RecordStore store = this->store();
    state = ShownRecordState{};
    state.id = 2;
    state.storedTexts = store.recordById(2).texts;
    state.changed = true;
    FakeHost host(store);
    host.texts = {"K0002", "乙改", "2", ""};
    host.answers << true << c.storeAsNew;  // 补, then whether to store it as a new record
    bool changed = false;
    host.whileAsked = [&] {
      const bool now = c.duringRoles ? host.rolePrompts == 1 : host.questions.size() == 1;
      if (changed || !now) return;
      changed = true;
      auto other = dao::Database::open(recordDb());
      other->execute(QString::fromUtf8(c.change));
      other->close();
    };
    RecordSaver s = saver(host);
    const RecordSaver::Outcome outcome = s.save();

    EXPECT_TRUE(changed);
    ASSERT_EQ(host.questions.size(), 2);
    EXPECT_EQ(host.questions[1], SaveQuestion::SaveAsNewRecord);
    EXPECT_TRUE(host.asked[1].contains(QString::fromUtf8(c.asked))) << host.asked[1].toStdString();
    EXPECT_TRUE(host.asked[1].contains("ID：2")) << host.asked[1].toStdString();
    EXPECT_EQ(store.blockColumnCount(), 4);  // the preparation the user confirmed stays
    EXPECT_EQ(storedRows(), c.rows);
    if (c.storeAsNew) {
      EXPECT_EQ(outcome, RecordSaver::Outcome::Saved);
      EXPECT_TRUE(s.lastReport().contains("成功保存"));
      EXPECT_TRUE(s.lastReport().contains("号码控制：K0003")) << s.lastReport().toStdString();
      EXPECT_EQ(host.text(1), "K0003");  // the number block shows the record's own number
      EXPECT_EQ(storedCounter(), "K0004");
      EXPECT_EQ(state.id, 3);
    } else {
      EXPECT_EQ(outcome, RecordSaver::Outcome::Refused);
      EXPECT_FALSE(s.lastReport().contains("成功保存")) << s.lastReport().toStdString();
      EXPECT_EQ(host.text(1), "K0002");
      EXPECT_EQ(storedCounter(), "K0003");
      EXPECT_EQ(state.id, 2);
      EXPECT_TRUE(state.changed);
    }
  }
}

TEST_F(RecordSaveTest, RebuildingCopiesTheOldFileFirstAndABrokenTemplateLeavesNothing) {
  RecordDatabaseBuild build = rebuildOfOneStoredRecord();
  const RecordDatabaseBuildResult rebuilt = BuildRecordDatabase(build);
  ASSERT_TRUE(rebuilt.ok) << rebuilt.error.toStdString();
  EXPECT_EQ(rebuilt.backupCopy, folder.file(QStringLiteral("backup/set1/data_01-A.dat.bak")));
  EXPECT_EQ(RecordStore(rebuilt.backupCopy, "01-A").count(), 1);
  EXPECT_EQ(store().count(), 0);

  // "补" with every column present adds nothing and keeps what is there.
  build.mode = RecordDatabaseMode::Supplement;
  EXPECT_EQ(BuildRecordDatabase(build).addedColumns, 0);

  build.mode = RecordDatabaseMode::New;
  build.targetPath = folder.file(QStringLiteral("data_02-B.dat"));
  for (const QByteArray& content : {QByteArray(), QByteArray("not a database")}) {
    QFile::remove(recordTemplate());
    if (!content.isEmpty()) folder.write(QStringLiteral("mhpy_data.dat"), content);
    const RecordDatabaseBuildResult broken = BuildRecordDatabase(build);
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.error.contains(QDir::toNativeSeparators(recordTemplate()))) << broken.error.toStdString();
    EXPECT_FALSE(QFile::exists(build.targetPath));
    EXPECT_FALSE(QFile::exists(build.targetPath + ".new"));
  }
}

// Another program writing or reading the record database: the rebuild puts
// nothing in its place and makes no backup set, says so in the one wording,
// and that program's commit lands in the file the bill type goes on with.
// Once it is gone the rebuild goes ahead.
TEST_F(RecordSaveTest, ARebuildOverARecordFileAnotherProgramHoldsChangesNothing) {
  RecordDatabaseBuild build = rebuildOfOneStoredRecord();
  const auto rows = [&] {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {recordDb(), QStringLiteral("SELECT [第2列] FROM pj_rec ORDER BY ID;")});
    EXPECT_TRUE(sqlite.waitForFinished());
    return QString::fromUtf8(sqlite.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  };
  const struct {
    const char* holds;
    QStringList afterCommit;
  } cases[] = {
      {"BEGIN IMMEDIATE; INSERT INTO pj_rec ([第2列]) VALUES ('另一个程序');", {"旧", "另一个程序"}},
      {"BEGIN; SELECT count(*) FROM pj_rec;", {"旧", "另一个程序"}},
  };
  for (const auto& c : cases) {
    mhtest::OtherProgram other(recordDb());
    ASSERT_TRUE(other.run(c.holds));
    const RecordDatabaseBuildResult refused = BuildRecordDatabase(build);
    EXPECT_FALSE(refused.ok) << c.holds;
    EXPECT_EQ(refused.error, dao::DatabaseInUseText(recordDb()));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("backup/set1")))) << c.holds;
    EXPECT_FALSE(QFile::exists(RebuildScratchPath(recordDb())));
    ASSERT_TRUE(other.run("COMMIT;"));
    other.end();
    EXPECT_EQ(rows(), c.afterCommit) << c.holds;
  }

  const RecordDatabaseBuildResult rebuilt = BuildRecordDatabase(build);
  ASSERT_TRUE(rebuilt.ok) << rebuilt.error.toStdString();
  EXPECT_EQ(rebuilt.backupCopy, folder.file(QStringLiteral("backup/set1/data_01-A.dat.bak")));
  EXPECT_EQ(RecordStore(rebuilt.backupCopy, "01-A").count(), 2);
  EXPECT_TRUE(rows().isEmpty());
}

// Another program committing one row per transaction, with a connection of
// its own each time, while the record database is rebuilt again and again:
// every row it was told was committed is in the live file or in one of the
// backup sets the rebuilds kept; a rebuild that cannot take the file is
// refused in the one wording.
TEST_F(RecordSaveTest, RebuildsBesideAWritingProgramLoseNoCommittedRow) {
  RecordDatabaseBuild build = rebuildOfOneStoredRecord();
  const QString committed = folder.file(QStringLiteral("committed.txt"));
  const QString stop = folder.file(QStringLiteral("stop"));
  QProcess writer;
  writer.start(QStringLiteral("bash"),
               {QStringLiteral("-c"),
                QStringLiteral("i=0; while [ ! -e \"$3\" ]; do i=$((i+1)); "
                               "if sqlite3 -cmd '.timeout 2000' \"$1\" \"BEGIN IMMEDIATE; "
                               "INSERT INTO pj_rec ([第2列]) VALUES ('w$i'); COMMIT;\" >/dev/null 2>&1; "
                               "then echo \"w$i\" >> \"$2\"; fi; sleep 0.02; done"),
                QStringLiteral("writer"), recordDb(), committed, stop});
  ASSERT_TRUE(writer.waitForStarted());
  const auto rowsOf = [](const QString& file) {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {file, QStringLiteral("SELECT [第2列] FROM pj_rec;")});
    EXPECT_TRUE(sqlite.waitForFinished());
    return QString::fromUtf8(sqlite.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  };
  QThread::msleep(200);
  int rebuilt = 0;
  for (int i = 0; i < 50; ++i) {
    // A file with free pages, as deleted records leave it.
    {
      auto db = dao::Database::open(recordDb());
      db->execute(QStringLiteral("INSERT INTO pj_rec ([第2列]) VALUES (?)"), {QString(20000, u'删')});
      db->execute(QStringLiteral("DELETE FROM pj_rec WHERE length([第2列]) = 20000"));
      db->close();
    }
    const RecordDatabaseBuildResult result = BuildRecordDatabase(build);
    if (result.ok)
      ++rebuilt;
    else
      EXPECT_EQ(result.error, dao::DatabaseInUseText(recordDb()));
    QThread::msleep(100);
  }
  folder.write(QStringLiteral("stop"), "");
  ASSERT_TRUE(writer.waitForFinished(30000));

  QSet<QString> kept;
  for (const QString& row : rowsOf(recordDb())) kept.insert(row);
  QDirIterator sets(folder.file(QStringLiteral("backup")), {QStringLiteral("*.bak")}, QDir::Files,
                    QDirIterator::Subdirectories);
  int setCount = 0;
  while (sets.hasNext()) {
    ++setCount;
    for (const QString& row : rowsOf(sets.next())) kept.insert(row);
  }
  EXPECT_EQ(setCount, rebuilt);
  EXPECT_GT(rebuilt, 0);
  const QStringList told = QString::fromUtf8(folder.read(QStringLiteral("committed.txt"))).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_GE(told.size(), 10);
  QStringList lost;
  for (const QString& row : told)
    if (!kept.contains(row)) lost << row;
  EXPECT_TRUE(lost.isEmpty()) << lost.size() << " of " << told.size() << " lost: " << lost.join(' ').toStdString();
}

// A rebuild refused because its backup set cannot be made (the backup folder
// lies under a file), or a supplement that fails, changes nothing: neither
// the record database nor the roles in shuxing and the open bill. A rebuild
// that succeeds stores them.
TEST_F(RecordSaveTest, ARefusedOrFailedBuildLeavesTheRolesAsTheyWere) {
  buildEmpty();
  RecordWriter(store()).save(bill.tpl, record({"K0000", "旧", "1"}));
  folder.write(QStringLiteral("blocker"), "a file where the backup folder should be");
  const auto storedRoles = [&] {
    auto db = dao::Database::open(mainDb());
    QStringList roles;
    for (dao::Recordset rs = db->query(QStringLiteral("SELECT StatRole FROM shuxing ORDER BY [字块序号]")); !rs.eof();
         rs.moveNext())
      roles << rs.text(0);
    db->close();
    return roles;
  };
  ASSERT_EQ(storedRoles(), (QStringList{"0", "0", "2"}));
  const QVector<StatisticRole> chosen{StatisticRole::None, StatisticRole::Date, StatisticRole::None};

  RecordStore store = this->store();
  FakeHost host(store);
  host.chosenRoles = chosen;
  RecordSaver refused(bill, state, photos, host,
                      {recordDb(), recordTemplate(), mainDb(), folder.file(QStringLiteral("blocker/set"))});
  EXPECT_NE(refused.prepareStatistics(RecordDatabaseMode::New), RecordSaver::Outcome::Saved);
  EXPECT_TRUE(host.buildFailure.contains("原有记录数据库未做任何修改")) << host.buildFailure.toStdString();
  EXPECT_EQ(storedRoles(), (QStringList{"0", "0", "2"}));
  EXPECT_EQ(bill.tpl.block(2).role(), StatisticRole::None);
  EXPECT_EQ(storedRows(), QStringList{"1|K0000|旧|1"});

  // A supplement that cannot write the record database (another
  // connection holds its write lock) leaves the roles too.
  bill.tpl.addBlock(TemplateBlock{.mnemonic = QStringLiteral("日期"), .statRole = QStringLiteral("0")});
  ASSERT_TRUE(BillTemplateStore(mainDb()).saveBlocks(bill.tpl).isEmpty());
  host.chosenRoles = {StatisticRole::None, StatisticRole::Date, StatisticRole::None, StatisticRole::Amount};
  {
    auto other = dao::Database::open(recordDb());
    dao::Transaction held = other->transaction();
    EXPECT_NE(refused.prepareStatistics(RecordDatabaseMode::Supplement), RecordSaver::Outcome::Saved);
  }
  EXPECT_TRUE(host.buildFailure.contains("占用")) << host.buildFailure.toStdString();
  EXPECT_EQ(storedRoles(), (QStringList{"0", "0", "2", "0"}));
  EXPECT_EQ(store.blockColumnCount(), 3);

  host.chosenRoles = chosen;
  host.chosenRoles << StatisticRole::None;
  RecordSaver rebuilt = saver(host);
  EXPECT_EQ(rebuilt.prepareStatistics(RecordDatabaseMode::New), RecordSaver::Outcome::Saved)
      << host.buildFailure.toStdString();
  EXPECT_EQ(storedRoles(), (QStringList{"0", "1", "0", "0"}));
  EXPECT_EQ(bill.tpl.block(2).role(), StatisticRole::Date);
}

// The rebuild's last step (the rename that puts the rebuilt file in place)
// fails after the roles were committed: they are written back as they were,
// the old record database stays, and the failure names its cause the
// Chinese way.
TEST_F(RecordSaveTest, ARebuildWhoseLastStepFailsPutsTheOldRolesBack) {
  buildEmpty();
  RecordWriter(store()).save(bill.tpl, record({"K0000", "旧", "1"}));
  const char* roles = "SELECT group_concat(StatRole, ',') FROM shuxing;";
  ASSERT_EQ(plainSql(mainDb(), roles), "0,0,2");
  RecordStore store = this->store();
  FakeHost host(store);
  host.chosenRoles = {StatisticRole::Amount, StatisticRole::Date, StatisticRole::None};
  mhtest::FailNextRenameOnto(recordDb(), EROFS);
  RecordSaver s = saver(host);
  EXPECT_NE(s.prepareStatistics(RecordDatabaseMode::New), RecordSaver::Outcome::Saved);
  ASSERT_TRUE(mhtest::RenameFailed());
  EXPECT_EQ(host.buildFailure, QStringLiteral("无法写入记录数据库") + QDir::toNativeSeparators(recordDb()) +
                                   QStringLiteral("：磁盘是只读的，不能写入"));
  EXPECT_EQ(plainSql(mainDb(), roles), "0,0,2");
  EXPECT_EQ(bill.tpl.block(1).role(), StatisticRole::None);
  EXPECT_EQ(plainSql(recordDb(), "SELECT ID || '|' || [第1列] || '|' || [第2列] || '|' || [第3列] FROM pj_rec;"),
            "1|K0000|旧|1.0");  // the amount column holds a number
  EXPECT_FALSE(QFile::exists(RebuildScratchPath(recordDb())));
}

// Another program reading the main database (an open read transaction on
// shuxing): the roles could not be committed there, so neither a rebuild nor
// a supplement starts. The record database keeps its rows and column types,
// the roles stay, and no backup set is made; the refusal names the main
// database in the one wording.
TEST_F(RecordSaveTest, ABuildIsRefusedWholeWhileAnotherProgramReadsTheMainDatabase) {
  buildEmpty();
  RecordWriter(store()).save(bill.tpl, record({"K0000", "旧", "1"}));
  const auto columnTypes = [&] { return plainSql(recordDb(), "SELECT group_concat(type, ',') FROM pragma_table_info('pj_rec');"); };
  const QString typesBefore = columnTypes();
  const QString rolesBefore = plainSql(mainDb(), "SELECT group_concat(StatRole, ',') FROM shuxing;");
  ASSERT_EQ(rolesBefore, "0,0,2");
  RecordStore store = this->store();
  FakeHost host(store);
  host.chosenRoles = {StatisticRole::Amount, StatisticRole::Date, StatisticRole::None};
  for (const RecordDatabaseMode mode : {RecordDatabaseMode::New, RecordDatabaseMode::Supplement}) {
    if (mode == RecordDatabaseMode::Supplement) {
      bill.tpl.addBlock(TemplateBlock{.mnemonic = QStringLiteral("日期"), .statRole = QStringLiteral("0")});
      ASSERT_TRUE(BillTemplateStore(mainDb()).saveBlocks(bill.tpl).isEmpty());
      host.chosenRoles << StatisticRole::Date;
    }
    const QString roles = plainSql(mainDb(), "SELECT group_concat(StatRole, ',') FROM shuxing;");
    mhtest::OtherProgram other(mainDb());
    ASSERT_TRUE(other.run("BEGIN; SELECT count(*) FROM shuxing;"));
    RecordSaver s = saver(host);
    EXPECT_NE(s.prepareStatistics(mode), RecordSaver::Outcome::Saved);
    EXPECT_EQ(host.buildFailure, dao::DatabaseInUseText(mainDb()));
    other.end();
    EXPECT_EQ(storedRows(), QStringList{"1|K0000|旧|1"});
    EXPECT_EQ(columnTypes(), typesBefore);
    EXPECT_EQ(plainSql(mainDb(), "SELECT group_concat(StatRole, ',') FROM shuxing;"), roles);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("backup"))));
    EXPECT_FALSE(QFile::exists(RebuildScratchPath(recordDb())));
  }
}

TEST_F(RecordSaveTest, ANumberIsNeverGivenTwiceWhenTheCounterCannotBeWritten) {
  buildEmpty();
  RecordStore store = this->store();
  FakeHost host(store);
  RecordSaver s = saver(host);
  const auto saveNew = [&] {
    state.newPending = true;
    host.texts = PrepareNewRecord(bill, {"", "客户", "1"}, 2).texts;
    return s.save();
  };
  const auto storedNumbers = [&] {
    QStringList numbers;
    auto db = dao::Database::open(recordDb());
    for (dao::Recordset rs = db->query(QStringLiteral("SELECT [第1列] FROM pj_rec ORDER BY ID")); !rs.eof();
         rs.moveNext())
      numbers << rs.text(0);
    db->close();
    return numbers;
  };
  ASSERT_EQ(saveNew(), RecordSaver::Outcome::Saved);

  {
    // Another connection holds the main database's write lock during the save.
    auto other = dao::Database::open(mainDb());
    dao::Transaction held = other->transaction();
    EXPECT_EQ(saveNew(), RecordSaver::Outcome::Saved);  // the record itself is in
    const QString report = s.lastReport();
    EXPECT_EQ(s.reportKind(), RecordSaver::ReportKind::Warning);
    EXPECT_FALSE(report.contains("成功")) << report.toStdString();
    EXPECT_TRUE(report.contains("号码控制未能写入主数据库")) << report.toStdString();
    EXPECT_TRUE(report.contains("K0002"));
  }
  EXPECT_EQ(storedCounter(), "K0002");  // the file still names the number just used

  // The program restarts with that counter (as after a kill between the two
  // files): the next record skips the stored number and says so.
  bill.numberControl = OpenNumberControl(storedCounter());
  EXPECT_EQ(saveNew(), RecordSaver::Outcome::Saved);
  EXPECT_TRUE(s.lastReport().contains("【成功保存1】")) << s.lastReport().toStdString();
  EXPECT_TRUE(s.lastReport().contains("号码K0002已被保存过的记录使用，本记录的号码改为K0003"));
  EXPECT_TRUE(s.lastReport().contains("号码控制：K0003"));
  EXPECT_EQ(storedNumbers(), QStringList({"K0001", "K0002", "K0003"}));
  EXPECT_EQ(storedCounter(), "K0004");
  EXPECT_EQ(bill.numberControl.value, "K0004");
}

// A counter behind the stored numbers (a restored or imported file): the
// note on the number given names a number only when a stored record holds it.
TEST_F(RecordSaveTest, TheNoteOnAChangedNumberNamesOnlyANumberAStoredRecordHolds) {
  buildEmpty();
  RecordStore store = this->store();
  FakeHost host(store);
  RecordSaver s = saver(host);
  const struct {
    std::initializer_list<const char*> stored;
    const char* note;
  } cases[] = {
      {{"K2001", "K2249"}, "保存过的记录已用到号码K2249，本记录的号码改为K2250"},
      {{"K1001", "K2249"}, "号码K1001已被保存过的记录使用，本记录的号码改为K2250"},
  };
  for (const auto& c : cases) {
    {
      auto db = dao::Database::open(recordDb());
      db->execute(QStringLiteral("DELETE FROM pj_rec"));
      for (const char* number : c.stored)
        db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列], [第2列]) VALUES (?, '旧')"), {QString::fromUtf8(number)});
      db->close();
    }
    setCounter("K1001");
    state = ShownRecordState{};
    state.newPending = true;
    host.texts = PrepareNewRecord(bill, {"", "客户", "1"}, 1).texts;
    ASSERT_EQ(host.text(1), "K1001");
    ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved);
    EXPECT_TRUE(s.lastReport().contains(QString::fromUtf8(c.note))) << s.lastReport().toStdString();
    EXPECT_EQ(s.lastReport().contains("号码K1001已被"), QByteArray(c.note).startsWith("号码K1001")) << c.note;
    EXPECT_EQ(host.text(1), "K2250");
    EXPECT_EQ(storedCounter(), "K2251");
  }
}

TEST_F(RecordSaveTest, DatesInAnyFormTheColumnReadsAreKeptAndOthersAreNamedWhenReplaced) {
  setBlocks({{"号码", "0", "C/1/K0001"}, {"日期", "1"}, {"金额", "2"}});
  buildEmpty();
  RecordStore store = this->store();
  FakeHost host(store);
  RecordSaver s = saver(host);
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  struct Case {
    const char* typed;
    const char* stored;
    const char* note;
  } cases[] = {
      {"20230203", "2023-02-03", nullptr},
      {"２０２３年２月３日", "2023-02-03", nullptr},
      {"2023-2-3T10:00", "2023-02-03 10:00:00", nullptr},
      {"2023/02/03", "2023-02-03", nullptr},
      {"二月三日", nullptr, "字块2【日期】的“二月三日”不是日期，已换成今天的日期"},
      {"2023-02-30", nullptr, "字块2【日期】的“2023-02-30”不是日期，已换成今天的日期"},
      {"", nullptr, "字块2【日期】是空的，已换成今天的日期"},
  };
  for (const auto& c : cases) {
    state.newPending = true;
    host.texts = {"", QString::fromUtf8(c.typed), "1"};
    ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved) << c.typed;
    const QString stored =
        this->stored(QStringLiteral("SELECT [第2列] FROM pj_rec ORDER BY ID DESC LIMIT 1")).toString();
    if (c.note) {
      EXPECT_EQ(stored, today) << c.typed;
      EXPECT_TRUE(s.lastReport().contains(QString::fromUtf8(c.note) + today)) << s.lastReport().toStdString();
    } else {
      EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.typed;
      EXPECT_FALSE(s.lastReport().contains("转换")) << s.lastReport().toStdString();
    }
  }
}

TEST_F(RecordSaveTest, AmountsBeyondFifteenDigitsAreRefusedNotRounded) {
  buildEmpty();
  RecordStore store = this->store();
  FakeHost host(store);
  RecordSaver s = saver(host);
  state.newPending = true;
  for (const char* amount : {"99999999999999999999", "0.1234567890123456", "-1,234,567,890,123.456"}) {
    host.texts = {"K0001", "客户", QString::fromUtf8(amount)};
    EXPECT_EQ(s.save(), RecordSaver::Outcome::Failed) << amount;
    ASSERT_FALSE(s.notices().isEmpty()) << amount;
    const QString message = s.notices().last().text;
    EXPECT_TRUE(message.contains("字块3【金额】") && message.contains(QString::fromUtf8(amount)))
        << message.toStdString();
  }
  EXPECT_EQ(store.count(), 0);
  EXPECT_EQ(storedCounter(), "K0001");

  // Fifteen significant digits, however written, come back as typed.
  struct Case {
    const char* typed;
    const char* shown;
  } kept[] = {{"999999999999999", "999999999999999"},
              {"1234567890.12345", "1234567890.12345"},
              {"-0.000123456789012345", "-0.000123456789012345"}};
  for (const auto& c : kept) {
    state.newPending = true;
    host.texts = {"", "客户", QString::fromUtf8(c.typed)};
    ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved) << c.typed;
    EXPECT_EQ(store.recordById(0).text(3), QString::fromUtf8(c.shown)) << c.typed;
  }
}

TEST_F(RecordSaveTest, NewRecordModes) {
  setBlocks({{"号码", "0", "C/1/K1"},
             {"客户", "0"},
             {"编号", "0"},
             {"联次", "0", "D/1/"},
             {"页码", "0", "E/1/"},
             {"照片", "0", "F/1/p"},
             {"签名", "0", "G/1/张三"}});
  bill.tpl.block(2).defaultText = QStringLiteral("默认");
  bill.tpl.partNames = QStringList{"存根", "记账"};
  bill.numberControl.value = QStringLiteral("K0005");
  const QVector<QString> shown{"K0004", "某公司", "No.12", "记账", "3", "", "x"};
  struct Case {
    int mode;
    QVector<QString> texts;
  } cases[] = {
      {1, {"K0005", "默认", "", "存根", "", "", "签名"}},
      {2, {"K0005", "某公司", "No.12", "记账", "3", "", "x"}},  // the walk stops after the number
      {3, {"K0005", "某公司", "", "存根", "", "", "签名"}},
      {4, shown},
  };
  for (const auto& c : cases) {
    const NewRecordBlocks out = PrepareNewRecord(bill, shown, c.mode);
    EXPECT_EQ(out.texts, c.texts) << c.mode;
    EXPECT_EQ(out.hiddenBlocks.contains(6), c.mode == 1 || c.mode == 3) << c.mode;
  }
  bill.numberControl.value.clear();
  EXPECT_EQ(PrepareNewRecord(bill, shown, 1).notices.size(), 1);
  EXPECT_EQ(NewRecordStartRefusal(bill, true), "上次新增明细还没有保存，现在不需要再新增！");
}


// A photo box whose block left the photo mode is hidden, and every save
// lists it as cancelled. Confirmed, the save deletes its picture with the
// record, removes the box from the bill (the canvas is told once) and never
// lists it again; declined, the box, its number and its picture stay, and
// the next save asks again.
TEST_F(RecordSaveTest, AConfirmedSaveRemovesTheHiddenPhotoBoxesAndADeclinedOneKeepsThem) {
  setBlocks({{"客户", "0"}, {"照片", "0", "F/1/p1"}, {"签章", "0", "F/1/p2"}});
  bill.tpl.setBlocks(bill.tpl.blocks());  // opened: boxes 1 and 2
  ASSERT_EQ(bill.tpl.photoIndexOf(3), 2);
  buildEmpty();
  const auto picture = [](int block, int box, const char* bytes) {
    return PhotoChange{PhotoChange::Action::Store, block, box, QStringLiteral("p%1").arg(block - 1), QByteArray(bytes)};
  };
  const QString kept = QStringLiteral("已选择图片或照片：\r\n字块2 第1图片：延用原有图片");
  const QString cancelled = QStringLiteral("\r\n字块3 第已取消图片：（无）");
  const struct {
    bool confirmed;
    QString firstAsked;
    QList<int> storedBlocks;  // the record's pictures after the first save
    int boxesLeft;            // photoBoxCount() after it
    QString secondAsked;
  } cases[] = {
      {true, kept + cancelled, {2}, 1, kept},
      {false, kept + cancelled, {2, 3}, 2, kept + cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.confirmed ? "confirmed" : "declined");
    setBlocks({{"客户", "0"}, {"照片", "0", "F/1/p1"}, {"签章", "0", "F/1/p2"}});
    bill.tpl.setBlocks(bill.tpl.blocks());
    RecordStore store = this->store();
    const qint64 id = RecordWriter(store).save(bill.tpl, record({"甲", "", ""}), {picture(2, 1, "pa"), picture(3, 2, "pb")});
    ASSERT_EQ(RecordPhotos(store).ofRecord(id).keys(), (QList<int>{2, 3}));
    // The record shown with both pictures, then block 3 made a plain block.
    state = ShownRecordState{id, false, false, store.recordById(id).texts};
    photos = PhotoBuffer{};
    photos.reset(bill.tpl);
    photos.showRecord(id, RecordPhotos(store).ofRecord(id));
    bill.tpl.block(3).autoMode = AutoModeCode(QStringLiteral("0/0"));
    bill.tpl.numberPhotoBoxes();
    photos.follow(bill.tpl, id);
    ASSERT_EQ(bill.tpl.blockOfPhotoIndex(2), 0);  // box 2 hidden
    ASSERT_EQ(bill.tpl.photoBoxCount(), 2);

    FakeHost host(store);
    host.boxShown = [this](int k) { return k > 0 && bill.tpl.blockOfPhotoIndex(k) != 0; };
    host.texts = store.recordById(id).texts;
    host.text(1) = QStringLiteral("甲改");
    host.answers.enqueue(c.confirmed);
    RecordSaver s = saver(host);
    ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved);
    ASSERT_EQ(host.questions, QList<SaveQuestion>{SaveQuestion::KeepPhotoChanges});
    EXPECT_EQ(host.asked.value(0), c.firstAsked);
    EXPECT_EQ(store.recordById(id).text(1), "甲改");
    EXPECT_EQ(RecordPhotos(store).ofRecord(id).keys(), c.storedBlocks);
    EXPECT_EQ(RecordPhotos(store).ofRecord(id).value(2), "pa");
    EXPECT_EQ(bill.tpl.photoBoxCount(), c.boxesLeft);
    EXPECT_EQ(host.boxesRemovedCalls, c.confirmed ? 1 : 0);

    // The next save, confirmed, of the same record.
    host.text(1) = QStringLiteral("甲再改");
    host.answers.enqueue(true);
    ASSERT_EQ(s.save(), RecordSaver::Outcome::Saved);
    ASSERT_EQ(host.asked.size(), 2);
    EXPECT_EQ(host.asked[1], c.secondAsked);
    EXPECT_EQ(RecordPhotos(store).ofRecord(id).keys(), QList<int>{2});
    EXPECT_EQ(bill.tpl.photoBoxCount(), 1);
    EXPECT_EQ(host.boxesRemovedCalls, 1);
    EXPECT_EQ(store.recordById(id).text(1), "甲再改");
  }
}

}  // namespace

namespace {

// "数据统计属性批量修改！" stores the record on screen as every save does:
// rebuilt ("新"), the file takes copies of the pictures the record had
// stored and the ones chosen for it (once confirmed); supplemented ("补"),
// the record's row is updated with its pictures beside the other records'.
// The closing report, always shown, names the save after the
// preparation's note. Read back with plain SQL.
TEST_F(RecordSaveTest, TheStatisticsPreparationStoresTheRecordOnScreenWithItsPictures) {
  folder.write(QStringLiteral("chosen.jpg"), "chosen");
  const auto picture = [](int block, int box, const char* bytes) {
    return PhotoChange{PhotoChange::Action::Store, block, box, QStringLiteral("p%1").arg(block - 1), QByteArray(bytes)};
  };
  const auto photoRows = [this] {
    auto db = dao::Database::open(recordDb());
    QStringList rows;
    for (const QVariantList& r :
         db->query(QStringLiteral("SELECT [票据记录号], [字段号], PhotoPicture FROM photo ORDER BY 1, 2")).readAll())
      rows << r[0].toString() + u'|' + r[1].toString() + u'|' + QString::fromUtf8(r[2].toByteArray());
    db->close();
    return rows;
  };
  const struct {
    const char* name;
    RecordDatabaseMode mode;
    bool storedRecord;  // record 2 shown with its picture of block 2, else a new record
    bool confirmed;     // the photo confirmation
    QStringList rows;   // ID|block 1|block 2|block 3 afterwards
    QStringList photos; // record|block|bytes afterwards
  } cases[] = {
      {"rebuilt, stored record", RecordDatabaseMode::New, true, true, {"1|乙改||"}, {"1|2|pa", "1|3|chosen"}},
      {"rebuilt, stored record, pictures declined", RecordDatabaseMode::New, true, false, {"1|乙改||"}, {"1|2|pa"}},
      {"rebuilt, new record", RecordDatabaseMode::New, false, true, {"1|丙||"}, {"1|3|chosen"}},
      {"supplemented, stored record", RecordDatabaseMode::Supplement, true, true, {"1|甲||", "2|乙改||"},
       {"1|2|p1", "2|2|pa", "2|3|chosen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(recordDb());
    QDir(folder.file(QStringLiteral("backup"))).removeRecursively();
    setBlocks({{"客户", "0"}, {"照片", "0", "F/1/p1"}, {"签章", "0", "F/1/p2"}});
    bill.tpl.setBlocks(bill.tpl.blocks());  // opened: boxes 1 and 2
    buildEmpty();
    RecordStore store = this->store();
    RecordWriter(store).save(bill.tpl, record({"甲", "", ""}), {picture(2, 1, "p1")});
    RecordWriter(store).save(bill.tpl, record({"乙", "", ""}), {picture(2, 1, "pa")});
    if (c.mode == RecordDatabaseMode::Supplement) {
      bill.tpl.addBlock(TemplateBlock{.mnemonic = QStringLiteral("备注"), .statRole = QStringLiteral("0")});
      ASSERT_TRUE(BillTemplateStore(mainDb()).saveBlocks(bill.tpl).isEmpty());
    }
    FakeHost host(store);
    host.texts = QVector<QString>(bill.tpl.count());
    photos = PhotoBuffer{};
    photos.reset(bill.tpl);
    if (c.storedRecord) {
      state = ShownRecordState{2, false, true, store.recordById(2).texts};
      photos.showRecord(2, RecordPhotos(store).ofRecord(2));
      host.text(1) = QStringLiteral("乙改");
    } else {
      state = ShownRecordState{2, true, true, {}};
      photos.startNewRecord();
      host.text(1) = QStringLiteral("丙");
    }
    ASSERT_TRUE(photos.choose(2, folder.file(QStringLiteral("chosen.jpg"))));  // block 3's box
    host.answers.enqueue(c.confirmed);

    RecordSaver s = saver(host);
    ASSERT_EQ(s.prepareStatistics(c.mode), RecordSaver::Outcome::Saved) << host.buildFailure.toStdString();
    EXPECT_EQ(host.questions, QList<SaveQuestion>{SaveQuestion::KeepPhotoChanges});
    EXPECT_EQ(host.lastMode, c.mode);
    EXPECT_EQ(storedRows(), c.rows);
    EXPECT_EQ(photoRows(), c.photos);
    EXPECT_EQ(s.reportKind(), RecordSaver::ReportKind::Notice);
    EXPECT_TRUE(s.lastReport().startsWith(QStringLiteral("关于统计依据的信息已经被软件保存！"))) << s.lastReport().toStdString();
    EXPECT_TRUE(s.lastReport().contains(QStringLiteral("【成功保存"))) << s.lastReport().toStdString();
    EXPECT_EQ(s.lastReport().contains(QStringLiteral("但您暂未保存照片的变动")), !c.confirmed);
  }
}

}  // namespace
