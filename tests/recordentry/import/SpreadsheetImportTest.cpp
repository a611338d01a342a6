// The import dialog driven with real clicks and keys: a workbook chosen
// through the (scripted) open dialog, its first sheet previewed, rows
// imported into a record database and read back with plain SQL.
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "RecordFixture.h"
#include "XlsxFiles.h"
#include "XlsxPackage.h"
#include "platform/ScriptedDialogs.h"
#include "recordentry/SpreadsheetImportDialog.h"
#include "recordentry/SpreadsheetImportController.h"

using namespace mh;
using mh::testing::FixtureSheet;

namespace {

// The caption row every fixture sheet starts with. It is sheet row 1, so data row 1 is sheet row
// 2, and refusals name sheet rows one higher than the numbers in the start and end boxes.
const QVariantList kCaptions{QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("日期"),
                             QStringLiteral("备注")};

// Each test opens the import dialog on a record database whose four blocks match kCaptions,
// chooses a workbook through the scripted open dialog, then checks the preview, the message boxes
// the script recorded, and the rows that reached pj_rec.
class SpreadsheetImportTest : public mh::testing::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    // Statistic roles: text, number, date, text.
    setBlocks({{"名称", "0"}, {"金额", "2"}, {"日期", "1"}, {"备注", "0"}});
    // Tests that import twice delete the database file and call buildEmpty again, so each import
    // starts from an empty table.
    buildEmpty();
  }

  void openDialog() {
    // The 4 is the block count a sheet's width is checked against; the width test's refusal quotes
    // it as the block count of 01-A.
    auto controller = std::make_unique<SpreadsheetImportController>(recordDb(), QStringLiteral("01-A"), 4);
    // Column 0 of the preview has no caption and numbers the data rows, column 1 is ID, and the
    // four block captions follow, so sheet column A is preview column 2.
    const QStringList headers{QString(),
                              QStringLiteral("ID"),
                              QStringLiteral("名称"),
                              QStringLiteral("金额"),
                              QStringLiteral("日期"),
                              QStringLiteral("备注")};
    // The reload callback only counts its calls, so a test can check that a successful import asks
    // for one reload and a refused one for none.
    dialog = std::make_unique<SpreadsheetImportDialog>(
        std::move(controller), headers, QList<int>{}, [this] { ++reloads; }, nullptr);
    dialog->show();
    // ASSERT inside a helper returns only from the helper, so the calling test goes on after a
    // failed exposure, though gtest still marks it failed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }

  // Chooses path through the open button and its dialog.
  void choose(const QString& path) {
    // The path is queued before the click because the open button's dialog takes the next queued
    // path instead of showing a file dialog.
    script->paths.enqueue(path);
    QTest::mouseClick(dialog->chooseWorkbookButton, Qt::LeftButton);
  }

  // Clears the box with select-all and Delete, then types each character as a key event so the
  // edit reacts as it would to a user; an empty text leaves the box empty.
  void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  // The books counter gives each workbook of a test its own file name. EXPECT_TRUE is used because
  // gtest's ASSERT macros need a void function; on a failed write the path is still returned and
  // later checks fail.
  QString workbook(const QVector<FixtureSheet>& sheets) {
    const QString path = folder.file(QStringLiteral("book%1.xlsx").arg(++books));
    EXPECT_TRUE(mh::testing::WriteXlsx(path, sheets));
    return path;
  }

  // Every stored record as "名称|金额|日期|备注" with plain SQL, oldest first.
  QStringList storedRecords() const {
    // Opens its own connection and closes it before returning. NULL cells become "~" so an empty
    // cell stays apart from an empty text, and an all-empty sheet row reads "~|~|~|~".
    auto db = dao::Database::open(recordDb());
    QStringList rows;
    for (const QVariantList& r :
         db->query(QStringLiteral("SELECT [第1列], [第2列], [第3列], [第4列] FROM pj_rec ORDER BY ID")).readAll()) {
      QStringList texts;
      for (const QVariant& v : r) texts << (v.isNull() ? QStringLiteral("~") : v.toString());
      rows << texts.join(u'|');
    }
    db->close();
    return rows;
  }

  // Counts the rows the preview model holds, which is not the sheet's row count for a long sheet:
  // the dialog's preview stops at kPreviewRows.
  int previewRows() const { return dialog->previewGrid->model()->rowCount(); }

  // Records the paths to hand out and each message box shown; last() is the newest box and
  // messages() the texts in order.
  DialogScript script;
  std::unique_ptr<SpreadsheetImportDialog> dialog;
  // reloads counts calls of the dialog's reload callback; books numbers the workbooks a test
  // writes.
  int reloads = 0;
  int books = 0;
};

// Two sheets: 明细 with the captions and four data rows, the third empty, holding cells of several
// kinds; and 宽表, one row six cells wide, for the case of a sheet wider than the four blocks.
QVector<FixtureSheet> detail() {
  return {{QStringLiteral("明细"),
           {kCaptions,
            {QStringLiteral("甲乙丙"), 0.1 + 0.2, QDate(2024, 1, 5), QStringLiteral("'首'行")},
            {QStringLiteral("'abc"), -12.5, QDateTime(QDate(2024, 1, 5), QTime(13, 45, 30)), true},
            {},
            {QVariant(), 1e20, QVariant(), QStringLiteral("尾")}}},
          {QStringLiteral("宽表"), {{1, 2, 3, 4, 5, 6}}}};
}

}  // namespace

// The same steps run on a workbook written here and on a saved .xls file; the expected rows differ
// only in the fourth block of the first two rows.
TEST_F(SpreadsheetImportTest, ImportsEveryRowOfTheFirstSheetOfAnXlsxAndAnXls) {
  const struct {
    QString path;
    QStringList stored;
  } cases[] = {
      {workbook(detail()),
       {QStringLiteral("甲乙丙|0.3|2024-01-05|首行"), QStringLiteral("abc|-12.5|2024-01-05 13:45:30|TRUE"),
        QStringLiteral("~|~|~|~"), QStringLiteral("~|1e+20|~|尾")}},
      // Saved by LibreOffice Calc; its booleans are formulas in the .xls.
      {QStringLiteral(MH_SOURCE_DIR "/tests/common/spreadsheet/fixtures/detail-saved.xls"),
       {QStringLiteral("甲乙丙|0.3|2024-01-05|TRUE"), QStringLiteral("abc|-12.5|2024-01-05 13:45:30|FALSE"),
        QStringLiteral("~|~|~|~"), QStringLiteral("~|1e+20|~|尾")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QFile::remove(recordDb());  // each workbook into an empty record database
    buildEmpty();
    // Reset so the single reload checked after the click belongs to this case.
    reloads = 0;
    openDialog();
    choose(c.path);
    // The first sheet is listed first and loaded without a further click.
    ASSERT_GE(dialog->sheetList->count(), 1);
    EXPECT_EQ(dialog->sheetList->item(0)->text(), QStringLiteral("明细"));
    EXPECT_EQ(dialog->sheetList->currentRow(), 0);
    // Four preview rows for five sheet rows, since the caption row is not previewed. The end row
    // box starts at the last data row (4) and the end column box at the sheet's width (4).
    EXPECT_EQ(previewRows(), 4);
    EXPECT_EQ(dialog->startRowEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->endRowEdit->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog->endColumnEdit->text(), QStringLiteral("4"));
    // The second preview row shows abc, so the leading apostrophe of the cell text is already gone
    // in the preview.
    EXPECT_EQ(dialog->previewGrid->model()->index(0, 2).data().toString(), QStringLiteral("甲乙丙"));
    EXPECT_EQ(dialog->previewGrid->model()->index(1, 2).data().toString(), QStringLiteral("abc"));

    QTest::mouseClick(dialog->importButton, Qt::LeftButton);
    EXPECT_EQ(storedRecords(), c.stored);
    // The count of 4 includes the empty third row, stored as a record of four NULLs.
    EXPECT_EQ(script->messages().last(), QStringLiteral("共引入了【4】条明细记录。"));
    EXPECT_EQ(reloads, 1);
    // A successful import accepts the dialog.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
  }
}

TEST_F(SpreadsheetImportTest, ASheetOfAnotherWidthIsRefusedWithBothWidths) {
  openDialog();
  choose(workbook(detail()));
  QListWidget* list = dialog->sheetList;
  // Clicks the centre of the second item inside the list's viewport, so 宽表 is chosen by a real
  // mouse click and loaded at once.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  // The refusal names both widths, 6 cells on 宽表 and 4 blocks on 01-A, with CR LF line breaks.
  EXPECT_EQ(script->last()->text,
            QStringLiteral("列数不符合，无法引入明细。\r\n\r\n工作表【宽表】列数：6\r\n票据【01-A】字块数：4"));
  EXPECT_EQ(script->last()->title, QStringLiteral("警告"));
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Information);
  // A refused sheet leaves the preview empty, so the import click below only reports that nothing
  // is there to import.
  EXPECT_EQ(previewRows(), 0);
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  EXPECT_EQ(script->last()->text, QStringLiteral("还没有可引入的明细记录哦~"));
  EXPECT_TRUE(storedRecords().isEmpty());
}

TEST_F(SpreadsheetImportTest, OneCellThatDoesNotFitItsBlockRefusesTheWholeImport) {
  openDialog();
  // The third data row holds the text 十二 in the number block; it is sheet row 4, after the caption
  // row and two data rows.
  choose(workbook({{QStringLiteral("明细"),
                    {kCaptions,
                     {QStringLiteral("甲"), 1, QDate(2024, 1, 5), QStringLiteral("a")},
                     {QStringLiteral("乙"), 2, QDate(2024, 1, 6), QStringLiteral("b")},
                     {QStringLiteral("丙"), QStringLiteral("十二"), QDate(2024, 1, 7), QStringLiteral("c")},
                     {QStringLiteral("丁"), 4, QDate(2024, 1, 8), QStringLiteral("d")}}}}));
  ASSERT_EQ(previewRows(), 4);
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  const QString refusal = script->last()->text;
  EXPECT_TRUE(refusal.startsWith(QStringLiteral("以下单元格不能引入，没有写入任何明细记录：")))
      << refusal.toStdString();
  EXPECT_TRUE(refusal.contains(QStringLiteral("工作表【明细】第4行B列：第2列的值“十二”不是数字")))
      << refusal.toStdString();
  // Exactly one cell is named, and no row is written although the other three rows fit their
  // blocks.
  EXPECT_EQ(refusal.count(QStringLiteral("工作表【")), 1);
  EXPECT_TRUE(storedRecords().isEmpty());
  // No reload is asked for when nothing was written.
  EXPECT_EQ(reloads, 0);
  EXPECT_TRUE(dialog->isVisible());  // left open for another choice
}

TEST_F(SpreadsheetImportTest, RowBoxesAreCheckedAndSwapped) {
  openDialog();
  choose(workbook(detail()));
  ASSERT_EQ(previewRows(), 4);
  // Each case types start and end, clicks import, and checks the warning and what the start box
  // reads afterwards. The range message quotes 1 to 4 because the sheet has 4 data rows; 0 and 5
  // fall outside it and 1.5 is not whole.
  const struct {
    const char* start;
    const char* end;
    const char* says;
    const char* startAfter;
  } refused[] = {{"", "2", "开始行不能为空白", ""},
                 {"x", "2", "开始行必须是数字！", "2"},
                 {"1", "", "结束行不能为空白", "1"},
                 {"1", "y", "结束行必须是数字！", "1"},
                 {"0", "2", "开始行和结束行必须是1到4之间的整数", "0"},
                 {"1", "5", "开始行和结束行必须是1到4之间的整数", "1"},
                 {"1.5", "2", "开始行和结束行必须是1到4之间的整数", "1.5"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.says);
    typeInto(dialog->startRowEdit, QString::fromUtf8(r.start));
    typeInto(dialog->endRowEdit, QString::fromUtf8(r.end));
    QTest::mouseClick(dialog->importButton, Qt::LeftButton);
    EXPECT_EQ(script->last()->text, QString::fromUtf8(r.says));
    EXPECT_EQ(script->last()->icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialog->startRowEdit->text(), QString::fromUtf8(r.startAfter));
  }
  // None of the refused clicks wrote a row.
  EXPECT_TRUE(storedRecords().isEmpty());

  // End before start: the boxes exchange their texts and rows 2..4 go in.
  typeInto(dialog->startRowEdit, QStringLiteral("4"));
  // With start 4 and end 2 the dialog swaps the box texts before importing, so data rows 2 to 4 go
  // in: the abc row, the empty row and the last row, three records.
  typeInto(dialog->endRowEdit, QStringLiteral("2"));
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  EXPECT_EQ(dialog->startRowEdit->text(), QStringLiteral("2"));
  EXPECT_EQ(dialog->endRowEdit->text(), QStringLiteral("4"));
  EXPECT_EQ(storedRecords(), (QStringList{QStringLiteral("abc|-12.5|2024-01-05 13:45:30|TRUE"),
                                          QStringLiteral("~|~|~|~"), QStringLiteral("~|1e+20|~|尾")}));
  EXPECT_EQ(script->messages().last(), QStringLiteral("共引入了【3】条明细记录。"));
}

TEST_F(SpreadsheetImportTest, DamagedOrForeignFilesAndACancelChangeNothing) {
  openDialog();
  const QString good = workbook(detail());
  choose(good);
  ASSERT_EQ(dialog->sheetList->count(), 2);
  // The good file's bytes are the source of both damaged copies.
  const QByteArray bytes = folder.read(QFileInfo(good).fileName());
  // The first half of the xlsx, which cuts its zip archive short.
  folder.write(QStringLiteral("cut.xlsx"), bytes.left(bytes.size() / 2));
  // Comma-separated text under an .xls name.
  folder.write(QStringLiteral("notes.xls"), "名称,金额\n");
  for (const char* name : {"cut.xlsx", "notes.xls"}) {
    SCOPED_TRACE(name);
    choose(folder.file(QString::fromUtf8(name)));
    // Each failed choice shows a warning that names the file.
    EXPECT_EQ(script->last()->icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(script->last()->text.contains(QString::fromUtf8(name)));
    // The workbook chosen before stays, with its sheets and preview.
    EXPECT_EQ(dialog->workbookLabel->text(), good);
    EXPECT_EQ(dialog->sheetList->count(), 2);
    EXPECT_EQ(previewRows(), 4);
  }

  // A cancel during the import writes nothing, even when it comes after
  // every row was handed over.
  int asked = 0;
  // Calls the controller directly with the same start and end texts the boxes would hold. The
  // callback gets done and total and returns whether to go on; returning done < total lets every
  // row through and stops only once done equals total.
  const auto result = dialog->controller().importRows(QStringLiteral("1"), QStringLiteral("4"), [&](int done, int total) {
    ++asked;
    return done < total;
  });
  EXPECT_GE(asked, 1);
  // Even a stop that comes after the last row leaves the table empty and inserts nothing.
  EXPECT_EQ(result.inserted, 0);
  EXPECT_EQ(result.notice->text, QStringLiteral("已取消引入，没有写入任何明细记录。"));
  EXPECT_TRUE(storedRecords().isEmpty());
}

TEST_F(SpreadsheetImportTest, ALongSheetIsPreviewedByItsFirstRowsAndImportedWhole) {
  // 2,500 data rows, more than the preview shows; rows 1,200 and 2,000 empty.
  FixtureSheet sheet{QStringLiteral("明细"), {kCaptions}};
  // Rows 1200 and 2000 are appended empty; every other row k gets its name, k × 0.25 as the
  // amount, 2024-01-01 plus k mod 366 days, and a remark only on the last row.
  const int rows = 2500;
  for (int k = 1; k <= rows; ++k) {
    if (k == 1200 || k == 2000)
      sheet.rows.append(QVariantList{});
    else
      sheet.rows.append({QStringLiteral("第%1行").arg(k), k * 0.25, QDate(2024, 1, 1).addDays(k % 366),
                         k == rows ? QVariant(QStringLiteral("末")) : QVariant()});
  }
  openDialog();
  choose(workbook({sheet}));
  EXPECT_EQ(dialog->endRowEdit->text(), QStringLiteral("2500"));
  // The preview stops at kPreviewRows while the end row box holds 2500, the whole sheet.
  EXPECT_EQ(previewRows(), SpreadsheetImportController::kPreviewRows);
  // Column 0 numbers the data rows from 1, so preview row 999 is data row 1000.
  EXPECT_EQ(dialog->previewGrid->model()->index(999, 0).data().toInt(), 1000);
  EXPECT_EQ(dialog->previewGrid->model()->index(999, 2).data().toString(), QStringLiteral("第1000行"));

  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  EXPECT_EQ(script->messages().last(), QStringLiteral("共引入了【2500】条明细记录。"));
  const QStringList stored = storedRecords();
  ASSERT_EQ(stored.size(), rows);
  // Row 1: amount 0.25, and 1 mod 366 = 1 day after 2024-01-01 gives 2024-01-02.
  EXPECT_EQ(stored[0], QStringLiteral("第1行|0.25|2024-01-02|~"));
  EXPECT_EQ(stored[1199], QStringLiteral("~|~|~|~"));
  // Row 1201: 1201 × 0.25 = 300.25, and 1201 mod 366 = 103 days after 2024-01-01, in a leap year,
  // gives 2024-04-13.
  EXPECT_EQ(stored[1200], QStringLiteral("第1201行|300.25|2024-04-13|~"));
  EXPECT_EQ(stored[1999], QStringLiteral("~|~|~|~"));
  // Row 2500: 625, and 2500 mod 366 = 304 days gives 2024-10-31; the remark 末 is on this row only.
  EXPECT_EQ(stored[2499], QStringLiteral("第2500行|625|2024-10-31|末"));

  // A range in the middle, past the rows the preview shows: only those rows.
  QFile::remove(recordDb());
  buildEmpty();
  openDialog();
  choose(workbook({sheet}));
  // Rows 1999 to 2001 lie past the preview. The middle one is the empty row 2000, stored as four
  // NULLs; 1999 mod 366 = 169 days gives 2024-06-18.
  typeInto(dialog->startRowEdit, QStringLiteral("1999"));
  typeInto(dialog->endRowEdit, QStringLiteral("2001"));
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  EXPECT_EQ(storedRecords(), (QStringList{QStringLiteral("第1999行|499.75|2024-06-18|~"), QStringLiteral("~|~|~|~"),
                                          QStringLiteral("第2001行|500.25|2024-06-20|~")}));
}

TEST_F(SpreadsheetImportTest, NumberTextsOfMoreDigitsThanANumberKeepsAreRefusedByTheirCell) {
  openDialog();
  // Four number texts in the number block: the 15-digit one is accepted and the other three are
  // refused.
  choose(workbook({{QStringLiteral("明细"),
                    {kCaptions,
                     {QStringLiteral("甲"), QStringLiteral("123456789012345"), QVariant(), QVariant()},
                     {QStringLiteral("乙"), QStringLiteral("12345678901234567890"), QVariant(), QVariant()},
                     {QStringLiteral("丙"), QStringLiteral("1234567890123456"), QVariant(), QVariant()},
                     {QStringLiteral("丁"), QStringLiteral("0.12345678901234567"), QVariant(), QVariant()}}}}));
  ASSERT_EQ(previewRows(), 4);
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  const QString refusal = script->last()->text;
  EXPECT_EQ(refusal.count(QStringLiteral("工作表【")), 3) << refusal.toStdString();
  // Significant digits are counted from the text. The 20-digit text ends in a 0 that is not
  // significant, so it counts 19; the leading 0. of 0.12345678901234567 does not count, leaving
  // 17.
  for (const char* place : {"工作表【明细】第3行B列：第2列的值“12345678901234567890”有19位有效数字",
                            "工作表【明细】第4行B列：第2列的值“1234567890123456”有16位有效数字",
                            "工作表【明细】第5行B列：第2列的值“0.12345678901234567”有17位有效数字"})
    EXPECT_TRUE(refusal.contains(QString::fromUtf8(place))) << place << "\n" << refusal.toStdString();
  EXPECT_TRUE(storedRecords().isEmpty());
}

// Number cells as a spreadsheet program writes them, with every digit of
// the double: a number column keeps what the preview shows (15 significant
// digits), and a whole number that needs more is refused by its cell.
TEST_F(SpreadsheetImportTest, NumberCellsKeepTheFifteenDigitsThePreviewShows) {
  // Captions in A1 and D1, then one amount a row in column B.
  const auto workbookOfAmounts = [&](const QList<QByteArray>& amounts) {
    // Raw sheet XML keeps each amount with exactly the digits given. The cells carry no type
    // attribute, so each is a number cell.
    QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>名称</t></is></c>"
        "<c r=\"D1\" t=\"inlineStr\"><is><t>备注</t></is></c></row>";
    for (int i = 0; i < amounts.size(); ++i) {
      const QByteArray r = QByteArray::number(i + 2);
      rows += "<row r=\"" + r + "\"><c r=\"B" + r + "\"><v>" + amounts[i] + "</v></c></row>";
    }
    const QString path = folder.file(QStringLiteral("amounts%1.xlsx").arg(++books));
    // The refusals below name this sheet 表.
    EXPECT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(rows)));
    return path;
  };
  // Each stored amount compared by SQLite with the number it must be.
  const auto storedEquals = [&](const QStringList& expected) {
    auto db = dao::Database::open(recordDb());
    const auto ids = db->query(QStringLiteral("SELECT ID FROM pj_rec ORDER BY ID")).readAll();
    EXPECT_EQ(int(ids.size()), expected.size());
    // Each expected value is pasted into the SQL as a literal, so SQLite compares the stored value
    // with the number it parses itself; 1 means equal.
    for (int i = 0; i < int(ids.size()) && i < expected.size(); ++i)
      EXPECT_EQ(db->scalar(QStringLiteral("SELECT [第2列] = ") + expected[i] + QStringLiteral(" FROM pj_rec WHERE ID=?"),
                           {ids[i][0]})
                    .toInt(),
                1)
          << expected[i].toStdString();
    db->close();
  };

  openDialog();
  // 0.30000000000000004 and -2.0000000000000004 are cut to 15 significant digits, which gives 0.3
  // and -2; 123456789012345 already fits in 15.
  choose(workbookOfAmounts({"0.30000000000000004", "-2.0000000000000004", "123456789012345", "1E+20", "12.5"}));
  ASSERT_EQ(previewRows(), 5);
  // Preview column 3 is sheet column B, the amount.
  EXPECT_EQ(dialog->previewGrid->model()->index(0, 3).data().toString(), QStringLiteral("0.3"));
  EXPECT_EQ(dialog->previewGrid->model()->index(1, 3).data().toString(), QStringLiteral("-2"));
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  EXPECT_EQ(script->messages().last(), QStringLiteral("共引入了【5】条明细记录。"));
  storedEquals({"0.3", "-2", "123456789012345", "1e20", "12.5"});

  QFile::remove(recordDb());
  buildEmpty();
  openDialog();
  // Refused quoting the cell's own text, not the nearest number a double
  // holds (12345678901234568).
  choose(workbookOfAmounts({"7", "1234567890123456", "12345678901234567", "1.2345678901234567E+19", "0.5"}));
  ASSERT_EQ(previewRows(), 5);
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  const QString refusal = script->last()->text;
  EXPECT_EQ(refusal.count(QStringLiteral("工作表【")), 3) << refusal.toStdString();
  for (const char* place : {"工作表【表】第3行B列：第2列的值“1234567890123456”有16位有效数字",
                            "工作表【表】第4行B列：第2列的值“12345678901234567”有17位有效数字",
                            "工作表【表】第5行B列：第2列的值“1.2345678901234567E+19”有17位有效数字"})
    EXPECT_TRUE(refusal.contains(QString::fromUtf8(place))) << place << "\n" << refusal.toStdString();
  EXPECT_TRUE(storedRecords().isEmpty());
}

TEST_F(SpreadsheetImportTest, StoppingTheReadingOrTheImportLeavesNothing) {
  FixtureSheet sheet{QStringLiteral("明细"), {kCaptions}};
  for (int k = 1; k <= 20000; ++k)
    sheet.rows.append({QStringLiteral("第%1行").arg(k), k, QDate(2024, 1, 1), QStringLiteral("备注")});
  const QString path = workbook({sheet});
  // Driven without the dialog. openWorkbook and loadSheet return a false value when they succeed,
  // as the 20000 preview rows after the second load show.
  SpreadsheetImportController controller(recordDb(), QStringLiteral("01-A"), 4);
  ASSERT_FALSE(controller.openWorkbook(path));
  // The reading asks again and again while it goes; a stop leaves no preview.
  int asked = 0;
  // The callback waits 50 ms each call and returns false on its third call (asked 1 and 2 go on, 3
  // stops), and loadSheet reports the stop.
  EXPECT_FALSE(controller.loadSheet(QStringLiteral("明细"), [&] {
    QTest::qWait(50);
    return ++asked < 3;
  }));
  EXPECT_EQ(asked, 3);
  // After a stop both counts are 0, not the rows read so far.
  EXPECT_EQ(controller.previewRows(), 0);
  EXPECT_EQ(controller.shownRows(), 0);

  // Loaded again without a callback, the controller's previewRows counts all 20000 data rows.
  ASSERT_FALSE(controller.loadSheet(QStringLiteral("明细")));
  ASSERT_EQ(controller.previewRows(), 20000);
  asked = 0;
  const auto result = controller.importRows(QStringLiteral("1"), QStringLiteral("20000"), [&](int done, int) {
    QTest::qWait(50);
    // Stops on the third call whatever done is; done < 20000 would matter only if every row had
    // been handed over first.
    return ++asked < 3 && done < 20000;
  });
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(result.inserted, 0);
  EXPECT_EQ(result.notice->text, QStringLiteral("已取消引入，没有写入任何明细记录。"));
  EXPECT_TRUE(storedRecords().isEmpty());
}

TEST_F(SpreadsheetImportTest, ThePreviewShowsWholeTextsInRowsOfTheFontsHeight) {
  // The longest text goes into the name block on one row and the remark block on the other, so
  // both columns must fit it.
  const QString longest = QStringLiteral("深圳市南山区科技园南区高新南七道");
  openDialog();
  choose(workbook({{QStringLiteral("明细"),
                    {kCaptions,
                     {QStringLiteral("甲"), 1, QDate(2024, 1, 5), longest},
                     {longest, 12345678.25, QDate(2024, 1, 6), QStringLiteral("乙")}}}}));
  ASSERT_EQ(previewRows(), 2);
  QTableView* grid = dialog->previewGrid;
  const QFontMetrics metrics(grid->font());
  // Preview rows are the font's height plus 4 pixels.
  EXPECT_EQ(grid->rowHeight(0), metrics.height() + 4);
  // Columns 2, 3 and 5 are the name, amount and remark; each must be at least as wide as every
  // text it shows, so none is cut short.
  for (int column : {2, 3, 5}) {
    SCOPED_TRACE(column);
    for (int row = 0; row < 2; ++row) {
      const QString shown = grid->model()->index(row, column).data().toString();
      EXPECT_GE(grid->columnWidth(column), metrics.horizontalAdvance(shown)) << shown.toStdString();
    }
  }
}

// Sheets written by hand: a <row> outside the sheet's data is no row of
// it (the preview and the import take the sheet's own rows only), and rows
// out of order are refused naming the row, with nothing written.
TEST_F(SpreadsheetImportTest, ARowOutsideTheDataIsLeftAndRowsOutOfOrderAreRefusedByTheirRow) {
  // Builds an inline-string cell; row() adds a name in A and its own row number as a number in B,
  // so row 2 stores the amount 2.
  const auto text = [](const char* ref, const char* t) {
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
  };
  const QByteArray captions = "<row r=\"1\">" + text("A1", "名称") + text("B1", "金额") + text("C1", "日期") +
                              text("D1", "备注") + "</row>";
  const auto row = [&](int r, const char* name) {
    const QByteArray n = QByteArray::number(r);
    return "<row r=\"" + n + "\">" + text(("A" + n).constData(), name) + "<c r=\"B" + n + "\"><v>" + n +
           "</v></c></row>";
  };
  // properties goes inside sheetPr, outside sheetData, so a row placed there is not part of the
  // sheet's data.
  const auto sheet = [](const QByteArray& properties, const QByteArray& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetPr>" +
           properties + "</sheetPr><sheetData>" + rows + "</sheetData></worksheet>";
  };

  openDialog();
  const QString stray = folder.file(QStringLiteral("stray.xlsx"));
  // The stray row 2 外 in sheetPr must not count: the end row box reads 2, for 甲 and 乙, and the
  // first preview row is 甲.
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(stray, sheet(row(2, "外"), captions + row(2, "甲") + row(3, "乙"))));
  choose(stray);
  EXPECT_EQ(dialog->endRowEdit->text(), QStringLiteral("2"));
  EXPECT_EQ(dialog->previewGrid->model()->index(0, 2).data().toString(), QStringLiteral("甲"));
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  EXPECT_EQ(script->messages().last(), QStringLiteral("共引入了【2】条明细记录。"));
  EXPECT_EQ(storedRecords(), (QStringList{QStringLiteral("甲|2|~|~"), QStringLiteral("乙|3|~|~")}));

  QFile::remove(recordDb());
  buildEmpty();
  openDialog();
  const QString outOfOrder = folder.file(QStringLiteral("order.xlsx"));
  // Rows come as 2, 4, 3; loading stops with a warning naming rows 3 and 4 and leaves no preview.
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(outOfOrder, sheet("", captions + row(2, "甲") + row(4, "丙") + row(3, "乙"))));
  choose(outOfOrder);
  EXPECT_EQ(script->last()->text, QStringLiteral("工作表【表】第3行排在第4行之后，行的顺序不对，无法读取"));
  EXPECT_EQ(script->last()->title, QStringLiteral("警告"));
  EXPECT_EQ(previewRows(), 0);
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  EXPECT_EQ(script->last()->text, QStringLiteral("还没有可引入的明细记录哦~"));
  EXPECT_TRUE(storedRecords().isEmpty());
}

// Each kind of cell into each kind of block, read back with the type SQLite
// keeps: texts exactly as written (spaces, CJK, a character outside the
// basic plane, "'" taken out), numbers as reals with the digits the preview
// shows, dates as ISO text, and texts that a number or date block reads.
TEST_F(SpreadsheetImportTest, EveryKindOfCellIsStoredAsTheValueAndTypeItsBlockKeeps) {
  // 250 copies of one CJK character, exactly the text block's limit; it is stored whole.
  const QString cjk250 = QString(250, QChar(u'票'));
  openDialog();
  // Row 1 tries spaces, a leap day, an emoji and apostrophes; row 2 a float sum in a text block
  // and a date-time; row 3 a boolean, a number text with spaces and a comma, a Chinese date text
  // and a lone apostrophe; row 4 an integer in a text block.
  choose(workbook({{QStringLiteral("明细"),
                    {kCaptions,
                     {QStringLiteral("  甲 乙  "), 1234567.891, QDate(2024, 2, 29), QStringLiteral("😀'表'情")},
                     {0.1 + 0.2, 123456789012345.0, QDateTime(QDate(2024, 1, 5), QTime(13, 45, 30)),
                      12345678901234567890.0},
                     {true, QStringLiteral(" 1,234.5 "), QStringLiteral("2024年1月5日"), QStringLiteral("'")},
                     {cjk250, -0.5, QStringLiteral("2024-12-31"), 7}}}}));
  ASSERT_EQ(previewRows(), 4);
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  ASSERT_EQ(script->messages().last(), QStringLiteral("共引入了【4】条明细记录。"));

  struct Stored {
    const char* type;
    QVariant value;  // a text, or a real compared exactly
  };
  // The lone apostrophe is stored as NULL once it is taken out, and 12345678901234567890.0 in a
  // text block becomes the 15-digit text 1.23456789012346e+19.
  const QVector<QVector<Stored>> expected = {
      {{"text", QStringLiteral("  甲 乙  ")}, {"real", 1234567.891}, {"text", QStringLiteral("2024-02-29")},
       {"text", QStringLiteral("😀表情")}},
      {{"text", QStringLiteral("0.3")}, {"real", 123456789012345.0}, {"text", QStringLiteral("2024-01-05 13:45:30")},
       {"text", QStringLiteral("1.23456789012346e+19")}},
      {{"text", QStringLiteral("TRUE")}, {"real", 1234.5}, {"text", QStringLiteral("2024-01-05")}, {"null", {}}},
      {{"text", cjk250}, {"real", -0.5}, {"text", QStringLiteral("2024-12-31")}, {"text", QStringLiteral("7")}},
  };
  auto db = dao::Database::open(recordDb());
  const auto rows = db->query(QStringLiteral("SELECT typeof([第1列]), [第1列], typeof([第2列]), [第2列], typeof([第3列]), "
                                             "[第3列], typeof([第4列]), [第4列] FROM pj_rec ORDER BY ID"))
                        .readAll();
  db->close();
  ASSERT_EQ(rows.size(), expected.size());
  for (int r = 0; r < int(rows.size()); ++r) {
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(std::to_string(r + 1) + "," + std::to_string(c + 1));
      const Stored& want = expected[r][c];
      // Each row alternates typeof and value, so block c sits at 2c and 2c+1.
      EXPECT_EQ(rows[r][2 * c].toString().toStdString(), want.type);
      // For an expected null only the type is checked.
      if (QByteArray(want.type) == "real") {
        EXPECT_EQ(rows[r][2 * c + 1].toDouble(), want.value.toDouble());
      } else if (QByteArray(want.type) == "text") {
        EXPECT_EQ(rows[r][2 * c + 1].toString(), want.value.toString());
      }
    }
  }

  // A text block's length counts characters as the record entry does: a
  // character outside the basic plane counts twice, so 126 of them are 252.
  QFile::remove(recordDb());
  buildEmpty();
  openDialog();
  choose(workbook({{QStringLiteral("明细"),
                    {kCaptions, {QString(), 1, QVariant(), QStringLiteral("😀").repeated(126)}}}}));
  ASSERT_EQ(previewRows(), 1);
  // The single row is refused by its D cell, so nothing is written.
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("工作表【明细】第2行D列：第4列的值超过250个字符")))
      << script->last()->text.toStdString();
  EXPECT_TRUE(storedRecords().isEmpty());
}

// A number cell in a text block is stored as the text the preview shows in
// its place: the digits a spreadsheet keeps (15 significant), a zero before
// the point and a small exponent.
TEST_F(SpreadsheetImportTest, NumberCellsInATextBlockAreStoredAsThePreviewShowsThem) {
  const struct {
    const char* cell;
    const char* stored;
  } numbers[] = {{"1234567890123456789", "1.23456789012346e+18"},
                 {"0.0000001", "1e-07"},
                 {"0.25", "0.25"},
                 {"-0.5", "-0.5"},
                 {"12", "12"},
                 {"1E15", "1e+15"},
                 {"123456789012345", "123456789012345"},
                 {"0.30000000000000004", "0.3"}};
  // Only A1 and D1 carry captions; every number goes into column A, the name block, which keeps
  // texts.
  QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>名称</t></is></c>"
                    "<c r=\"D1\" t=\"inlineStr\"><is><t>备注</t></is></c></row>";
  int r = 1;
  for (const auto& n : numbers) {
    const QByteArray row = QByteArray::number(++r);
    // Number cells with no type attribute, one per row from sheet row 2.
    rows += "<row r=\"" + row + "\"><c r=\"A" + row + "\"><v>" + n.cell + "</v></c></row>";
  }
  const QString path = folder.file(QStringLiteral("texts.xlsx"));
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(rows)));
  openDialog();
  choose(path);
  ASSERT_EQ(previewRows(), int(std::size(numbers)));
  // The preview text and the stored text are the same string: 15 significant digits, a leading
  // zero and a two-digit exponent, so 0.0000001 becomes 1e-07.
  for (std::size_t i = 0; i < std::size(numbers); ++i)
    EXPECT_EQ(dialog->previewGrid->model()->index(int(i), 2).data().toString(), QString::fromLatin1(numbers[i].stored))
        << numbers[i].cell;
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  ASSERT_EQ(script->messages().last(), QStringLiteral("共引入了【8】条明细记录。"));
  auto db = dao::Database::open(recordDb());
  const auto stored = db->query(QStringLiteral("SELECT typeof([第1列]), [第1列] FROM pj_rec ORDER BY ID")).readAll();
  db->close();
  ASSERT_EQ(stored.size(), std::size(numbers));
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    EXPECT_EQ(stored[i][0].toString(), QStringLiteral("text"));
    EXPECT_EQ(stored[i][1].toString(), QString::fromLatin1(numbers[i].stored)) << numbers[i].cell;
  }
}

// Values no block keeps, in every kind of block: numbers that are not
// finite or no number at all (each quoted as the sheet writes it, and
// previewed so) and dates past 9999-12-31 are refused by their cell, and
// nothing is written. A number too close to 0 for a double (-1e-400) is 0,
// shown so and not refused.
TEST_F(SpreadsheetImportTest, NumbersThatAreNotFiniteAndDatesPastTheLastDayAreRefusedInEveryBlock) {
  // attributes adds s="1" for the date style from DateStylesXml or t="d" for an ISO date value;
  // with neither, the cell is a number.
  const auto cell = [](const char* ref, const char* attributes, const char* v) {
    return QByteArray("<c r=\"") + ref + "\"" + attributes + "><v>" + v + "</v></c>";
  };
  const QByteArray rows =
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>名称</t></is></c>"
      "<c r=\"D1\" t=\"inlineStr\"><is><t>备注</t></is></c></row>"
      "<row r=\"2\">" + cell("A2", "", "nan") + cell("B2", "", "inf") + cell("C2", " s=\"1\"", "-inf") +
      cell("D2", " s=\"1\"", "2958466") + "</row>"
      "<row r=\"3\">" + cell("A3", " s=\"1\"", "Infinity") + cell("B3", "", " 1e400 ") +
      cell("C3", " s=\"1\"", "2958466") + cell("D3", " t=\"d\"", "10000-01-01") + "</row>"
      "<row r=\"4\">" + cell("A4", "", "1") + cell("B4", "", "2") + cell("C4", " s=\"1\"", "2958465") + "</row>"
      "<row r=\"5\">" + cell("C5", " s=\"1\"", "1,5") + cell("D5", "", "-1e-400") + "</row>";
  const QString path = folder.file(QStringLiteral("beyond.xlsx"));
  // With DateStylesXml in place, cells of style 1 are read as dates, as C4's 2958465 shown as
  // 9999-12-31 bears out.
  ASSERT_TRUE(mh::testing::WriteXlsxPackage(path, mh::testing::SheetXml(rows), {}, mh::testing::DateStylesXml()));
  openDialog();
  choose(path);
  // Four data rows, sheet rows 2 to 5.
  ASSERT_EQ(previewRows(), 4);
  const auto shown = [this](int row, int column) {
    return dialog->previewGrid->model()->index(row, column).data().toString();
  };
  // 2958465 is the last serial accepted; 2958466, one day later, is refused below.
  EXPECT_EQ(shown(2, 4), QStringLiteral("9999-12-31"));
  // Preview columns 2 to 5 are sheet columns A to D. The bad numbers are shown as the sheet writes
  // them, with B3's spaces trimmed, and D5's -1e-400 shows as 0.
  const QStringList ownTexts{shown(0, 2), shown(0, 3), shown(0, 4), shown(1, 2), shown(1, 3), shown(3, 4), shown(3, 5)};
  EXPECT_EQ(ownTexts, QStringList({"nan", "inf", "-inf", "Infinity", "1e400", "1,5", "0"}));
  QTest::mouseClick(dialog->importButton, Qt::LeftButton);
  const QString past = QStringLiteral("晚于9999-12-31，不是有效的日期");
  // One line per refused cell in sheet order, row by row and A to D. Number cells quote their
  // text, date cells their serial or ISO text; row 4 and D5 have no line.
  EXPECT_EQ(script->last()->text,
            QStringLiteral("以下单元格不能引入，没有写入任何明细记录：") +
                QStringLiteral("\r\n工作表【表】第2行A列：“nan”不是有效的数字") +
                QStringLiteral("\r\n工作表【表】第2行B列：“inf”不是有效的数字") +
                QStringLiteral("\r\n工作表【表】第2行C列：“-inf”不是有效的数字") +
                QStringLiteral("\r\n工作表【表】第2行D列：日期“2958466”") + past +
                QStringLiteral("\r\n工作表【表】第3行A列：“Infinity”不是有效的数字") +
                QStringLiteral("\r\n工作表【表】第3行B列：“1e400”不是有效的数字") +
                QStringLiteral("\r\n工作表【表】第3行C列：日期“2958466”") + past +
                QStringLiteral("\r\n工作表【表】第3行D列：日期“10000-01-01”") + past +
                QStringLiteral("\r\n工作表【表】第5行C列：“1,5”不是有效的数字"));
  EXPECT_TRUE(storedRecords().isEmpty());
}
